// Cost of one durable write of the preference store on this machine's disk, and of a won level's
// result (cash and progress) saved as one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/SqlitePreferenceStore.h"

namespace {

void BM_PreferenceStoreDurableWrite(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("busroute-bench-store-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    // The inner scope destroys the store before remove_all deletes the directory that holds its
    // database.
    platform::SqlitePreferenceStore store(dir / "preferences.db");
    int cash = 0;
    for (auto _ : state) {
      // The counter goes up first, so each write carries a value different from the last.
      store.WriteInt("Cash", ++cash);
    }
    state.SetItemsProcessed(state.iterations());
  }
  fs::remove_all(dir);
}
// Waiting for the disk uses little CPU time, so wall time sets the iteration count and the rate.
BENCHMARK(BM_PreferenceStoreDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PreferenceStoreLevelResultTransaction(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("busroute-bench-result-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    platform::SqlitePreferenceStore store(dir / "preferences.db");
    int cash = 0;
    for (auto _ : state) {
      // Lives for one pass of the loop body, so its end is timed along with both writes.
      platform::PreferenceStore::Transaction result(store);
      store.WriteInt("Cash", ++cash);
      // Cycles through 0 to 9: cash 9 stores 9, cash 10 stores 0.
      store.WriteInt("newwithincitylevel", cash % 10);
    }
    // One item is a whole transaction, not a single write.
    state.SetItemsProcessed(state.iterations());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreLevelResultTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
