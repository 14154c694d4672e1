// A player's runs replayed over a disk that loses its unsynced writes at a power cut, cut at every
// write and sync in turn (inside each level's result, during checkpoints, while closing). After the
// power comes back the store must hold exactly what was acknowledged, plus at most the operation
// that was under way, whole or not at all; and the file must pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/state/StoredProgress.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TempDir.h"
#include "support/SqliteQuery.h"
#include "support/PowerCutVfs.h"

namespace {

using platform::PreferenceStore;
using platform::SqlitePreferenceStore;
namespace fs = std::filesystem;

const char* const kKeys[] = {"Music", "Sound", "Cash", StoredProgress::kWithinCity, "CurrentLevel", "Bus2"};

using Snapshot = std::map<std::string, std::string>;

Snapshot Take(PreferenceStore& store) {
  Snapshot s;
  for (const char* key : kKeys) {
    if (store.HasKey(key)) s[key] = std::to_string(store.ReadInt(key)) + "/" + store.ReadText(key);
  }
  return s;
}

std::string Show(const Snapshot& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + " ";
  return out.empty() ? "(empty)" : out;
}

// One step of the session; a null run closes the store and opens it again (the next game start).
struct Step {
  std::string what;
  std::function<bool(PreferenceStore&)> run;
};

// The level-complete operation: the cash and the progress of a won level as one transaction.
Step WinLevel(int level, int cash) {
  return {"win level " + std::to_string(level), [=](PreferenceStore& s) {
            PreferenceStore::Transaction result(s);
            StoredProgress::Credit(s, cash);
            StoredProgress::Advance(s, StoredProgress::kWithinCity, level);
            return result.Commit();
          }};
}

Step Write(const char* key, int value) {
  return {std::string("write ") + key, [=](PreferenceStore& s) {
            s.WriteInt(key, value);
            return true;
          }};
}

std::vector<Step> Session() {
  return {
      Write("Music", 1),
      Write("Sound", 1),
      WinLevel(1, 190),
      WinLevel(2, 230),
      {"buy bus 2",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction purchase(s);
         const bool bought = StoredProgress::Spend(s, 300);
         if (bought) s.WriteInt("Bus2", 1);
         return purchase.Commit() && bought;
       }},
      {"restart the game", nullptr},
      WinLevel(3, 250),
      {"write CurrentLevel",
       [](PreferenceStore& s) {
         s.WriteText("CurrentLevel", "NewCityLevel");
         return true;
       }},
      Write("Sound", 0),
      WinLevel(4, 270),
      {"restart the game", nullptr},
      WinLevel(5, 290),
  };
}

// States after 0, 1, 2... steps, from the test double.
std::vector<Snapshot> Expected(const std::vector<Step>& steps) {
  platform::MemoryPreferenceStore model;
  std::vector<Snapshot> states{Take(model)};
  for (const Step& step : steps) {
    if (step.run) step.run(model);
    states.push_back(Take(model));
  }
  return states;
}


struct Outcome {
  int calls = 0;      // writes and syncs the run made (all of them when never cut)
  std::string fault;  // "" when the store after the cut is as it must be
};

// Plays the session on a fresh file with the power cut at the cutAt-th write or sync (0: never).
Outcome PlayAndCut(int cutAt, PowerCutVfs::Cut how, SqlitePreferenceStore::Sync sync) {
  const std::vector<Step> steps = Session();
  const std::vector<Snapshot> expected = Expected(steps);
  TempDir dir;
  const fs::path file = dir / "preferences.db";
  std::size_t acknowledged = 0;
  Outcome out;
  {
    PowerCutVfs disk;
    PowerCutVfs::Arm(cutAt, how, static_cast<std::uint32_t>(cutAt) * 7919u + 13u);
    auto store = std::make_unique<SqlitePreferenceStore>(file, sync);
    for (const Step& step : steps) {
      bool kept = true;
      if (step.run) {
        const int unsavedBefore = store->UnsavedWrites();
        kept = step.run(*store) && store->UnsavedWrites() == unsavedBefore;
      } else {
        store.reset();
        store = std::make_unique<SqlitePreferenceStore>(file, sync);
        kept = store->IsPersistent();
      }
      if (PowerCutVfs::Dead() || !kept) break;
      ++acknowledged;
    }
    store.reset();
    out.calls = PowerCutVfs::Calls();
  }
  if (!fs::exists(file)) {
    if (acknowledged > 0)
      out.fault = "the file is gone after " + std::to_string(acknowledged) + " acknowledged steps";
    return out;
  }
  const std::string integrity = QueryText(file, "PRAGMA integrity_check");
  SqlitePreferenceStore after(file);
  const Snapshot found = Take(after);
  const bool asAcknowledged = found == expected[acknowledged];
  const bool withStepUnderWay = acknowledged + 1 < expected.size() && found == expected[acknowledged + 1];
  if (acknowledged > 0 && integrity != "ok") {
    out.fault = "integrity check: " + integrity;
  } else if (acknowledged > 0 && !after.OpenMessage().empty()) {
    out.fault = "reopening said: " + after.OpenMessage();
  } else if (!asAcknowledged && !withStepUnderWay) {
    out.fault = std::to_string(acknowledged) + " steps acknowledged (last: " +
                (acknowledged > 0 ? steps[acknowledged - 1].what : std::string("none")) + "), expected " +
                Show(expected[acknowledged]) + "but found " + Show(found);
  }
  return out;
}

int CallsOfACompleteRun(SqlitePreferenceStore::Sync sync) {
  const Outcome whole = PlayAndCut(0, PowerCutVfs::Cut::kDrop, sync);
  EXPECT_EQ(whole.fault, "") << "without a cut";
  return whole.calls;
}

TEST(LevelResultPowerCut, EveryAcknowledgedResultSurvivesACutAtAnyWriteOrSync) {
  const int calls = CallsOfACompleteRun(SqlitePreferenceStore::Sync::kFull);
  ASSERT_GT(calls, 40) << "the session should make many writes and syncs";
  int faults = 0;
  for (PowerCutVfs::Cut how : {PowerCutVfs::Cut::kDrop, PowerCutVfs::Cut::kTear}) {
    for (int cut = 1; cut <= calls; ++cut) {
      const Outcome o = PlayAndCut(cut, how, SqlitePreferenceStore::Sync::kFull);
      if (!o.fault.empty() && ++faults <= 5) {
        ADD_FAILURE() << (how == PowerCutVfs::Cut::kDrop ? "drop" : "tear") << " at " << cut << " of "
                      << calls << ": " << o.fault;
      }
    }
  }
  EXPECT_EQ(faults, 0) << "of " << 2 * calls << " cuts";
}

// The same check on a store that never syncs must fail, or it proves nothing.
TEST(LevelResultPowerCut, CatchesAStoreThatDoesNotSync) {
  const int calls = CallsOfACompleteRun(SqlitePreferenceStore::Sync::kOff);
  int faults = 0;
  for (int cut = 1; cut <= calls; ++cut) {
    if (!PlayAndCut(cut, PowerCutVfs::Cut::kDrop, SqlitePreferenceStore::Sync::kOff).fault.empty()) ++faults;
  }
  EXPECT_GT(faults, calls / 2) << "of " << calls << " cuts";
}

}  // namespace
