// Cost of one durable write of the preference store on this machine's disk.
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
    platform::SqlitePreferenceStore store(dir / "preferences.db");
    int cash = 0;
    for (auto _ : state) {
      store.WriteInt("Cash", ++cash);
    }
    state.SetItemsProcessed(state.iterations());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
