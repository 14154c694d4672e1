/*
 * Runs the HUD manager inside whole scenes of a scripted engine and judges it by its effects. The
 * tests build a Managers fixture, write preferences and static flags, and then open a scene, since
 * set-up already uses some of those values. Operations are run by name, as a button would, or
 * called directly. Their outcome is read from the panels, listener volume, time scale, stored
 * progress and the recorded videos, analytics events and log lines. Opening another scene through
 * the fixture empties those recordings and destroys the earlier manager, so references to it must
 * not be kept.
 */
#include "game/hud/GUIManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/VehicleController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FireBaseHandler.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "game/hud/CityUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/GameController.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ads/ScriptedDisplayAdNetwork.h"
#include "platform/ads/ScriptedVideoAdNetwork.h"
#include "support/GameRunDoubles.h"

namespace {

// Stands in for the parking scene's level controller: the manager reaches it by its name and its
// "UnlockLevel" operation.
struct BusLevelLoad : engine::Component {
  // Counts the calls so that the completion test can tell one unlock from none; nothing is written
  // to the store here, so "Level1" keeps its value.
  int unlocks = 0;
  BusLevelLoad() {
    DefineOperation("UnlockLevel", [this] { ++unlocks; });
  }
};

// A game run with the two managers' scenes in the catalogue ("NewCityLevel" with a CityUIManager,
// "CitytoCityNew" and "Free Ride" with a GUIManager), each with a bus, its gear button and the
// panels; the ad manager and the analytics handler carried over with the video network's
// placements ready, so each ad request shows up as one video show.
struct Managers : GameRunDoubles {
  engine::Engine engine;
  // Goes up with every scene build, which lets the restart test tell a reloaded scene from one
  // that was left alone, as both have the same name.
  int builds = 0;
  // Both switches are read while a scene is being built, so they must be set before Open.
  bool withCityLevels = true;
  bool withParkingLoader = true;

  Managers() {
    Provide(engine);
    for (auto name : {SceneNames::kWithinCity, SceneNames::kCityToCity, SceneNames::kFreeRide}) {
      // The builder keeps the fixture's address and its own copy of the loop variable, so the
      // fixture must stay where it was constructed for as long as the engine can load scenes.
      engine.Catalogue().Add(
          {std::string(name), nullptr,
           [this, name](engine::Scene& s, const engine::ScenePayload&) { Build(s, name); }});
    }
    AddCarryOvers(engine);
    StandardAnalyticsEvents::UseSink(&analytics);
    engine.RunFrames(1, 0.02f);
    video.SetInitialized(true);
    video.SetReady(AdsManager::videoZoneId, true);
    video.SetReady(AdsManager::rewardVideoZoneId, true);
  }

  // The sink is registered statically but lives in this fixture. Clearing it here keeps later
  // events from reaching a destroyed object, and it happens before the engine member is torn down.
  ~Managers() { StandardAnalyticsEvents::UseSink(nullptr); }

  // Works for both managers because it relies only on their fields having the same names, so a
  // field renamed in one of them breaks the build here.
  template <class Manager>
  void Panels(engine::SceneObject& hud, Manager& m) {
    m.gamePlayPanel = &hud.CreateChild("GamePlay");
    m.pauseMenuPanel = &hud.CreateChild("Pause");
    m.lvlFailPanel = &hud.CreateChild("Fail");
    m.lvlCompletePanel = &hud.CreateChild("Complete");
    m.loadingPanel = &hud.CreateChild("Loading");
    m.loadingBar = &m.loadingPanel->CreateChild("Bar").template AddComponent<engine::Image>();
    m.timerMinText = &hud.CreateChild("Min").template AddComponent<engine::Text>();
    m.timerSecText = &hud.CreateChild("Sec").template AddComponent<engine::Text>();
    m.backMirror = &hud.CreateChild("Mirror");
    m.gearD = &hud.CreateChild("D");
    m.gearR = &hud.CreateChild("R");
    // Looked up rather than created, so Build has to make the gear box before it fills in the
    // panels.
    m.gearBox = engine.ActiveScene().Find("GearBox");
    m.audioSourceForSound = &hud.template AddComponent<engine::AudioSource>("Click");
    // The 0.5 is the starting volume that the pause test expects back after resuming; while paused
    // it expects 1.0.
    m.audioSourceForMusic =
        &hud.CreateChild("Music").template AddComponent<engine::AudioSource>("Music", 0.5f, true);
  }

  // Creates the sounds, the bus and the gear box before the HUD. The tests expect the manager to
  // find the first two by itself, as neither is assigned to it here.
  void Build(engine::Scene& s, std::string_view name) {
    ++builds;
    // The scene has no ground, so with gravity the bus would fall while the tests run frames.
    s.Physics().SetGravity({0, 0, 0});
    s.CreateObject("Sounds").SetTag("AudioSources");
    auto& bus = s.CreateObject("Bus");
    bus.AddComponent<engine::RigidBody>(12000.0f);
    bus.CreateChild("Hull").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.6f, 12}, false);
    bus.AddComponent<engine::VehicleController>();
    s.CreateObject("GearBox").AddComponent<engine::GearButton>();
    auto& hud = s.CreateObject("HUD");
    if (name == SceneNames::kWithinCity) {
      Panels(hud, hud.AddComponent<CityUIManager>());
      return;
    }
    // Each level controller goes only into its own scene, and leaving it out brings about the
    // manager's "not advanced" log lines.
    if (name == SceneNames::kCityToCity && withCityLevels)
      s.CreateObject("Levels").AddComponent<CityToCityLevels>();
    if (name == SceneNames::kFreeRide && withParkingLoader)
      s.CreateObject("Levels").AddComponent<BusLevelLoad>();
    auto& ui = hud.AddComponent<GUIManager>();
    Panels(hud, ui);
    ui.modeSelectionPanel = &hud.CreateChild("ModeSelection");
    // Starts hidden so that the level selection test can see the panel being switched on.
    ui.modeSelectionPanel->SetActive(false);
    ui.TotalCash = &hud.CreateChild("TotalCash").AddComponent<engine::Text>();
  }

  // The recordings are cleared before the load, not after it, so events sent during set-up, such
  // as the "StartLevel " milestone, are still counted.
  void Load(std::string_view scene) {
    video.Log().Clear();
    analytics.Clear();
    engine::DebugLog::ClearCaptured();
    engine.LoadSceneNow(scene);
  }
  // The scene must be one that Build gives a GUIManager. With kWithinCity the lookup would find
  // none and the null result would be dereferenced.
  GUIManager& Open(std::string_view scene = SceneNames::kCityToCity) {
    Load(scene);
    return *engine.FindComponent<GUIManager>();
  }
  CityUIManager& OpenCity() {
    Load(SceneNames::kWithinCity);
    return *engine.FindComponent<CityUIManager>();
  }
  // A panel that was never assigned counts as hidden.
  static bool Shown(engine::SceneObject* o) { return o != nullptr && o->ActiveSelf(); }
  // gamePlay, pause, fail, complete as "GPFC" letters, lower case when hidden.
  template <class Manager>
  static std::string PanelsOf(const Manager& m) {
    // With only the pause panel showing the result is "gPfc"; during play it is "Gpfc".
    std::string s;
    s += Shown(m.gamePlayPanel) ? 'G' : 'g';
    s += Shown(m.pauseMenuPanel) ? 'P' : 'p';
    s += Shown(m.lvlFailPanel) ? 'F' : 'f';
    s += Shown(m.lvlCompletePanel) ? 'C' : 'c';
    return s;
  }
  // Counts since the last Load, not since the last check, so a second ad request in the same test
  // reads as 2.
  int Interstitials() const { return video.Log().Count("Show", AdsManager::videoZoneId); }
  int Rewarded() const { return video.Log().Count("ShowWithResult", AdsManager::rewardVideoZoneId); }
  // Builds the expected event name with the handler's own helper and counts exact matches, so
  // "Failed " and "FailedLevel " for the same level stay apart.
  int Milestones(int level, const std::string& status) const {
    int n = 0;
    for (const std::string& e : analytics.Names())
      n += e == FireBaseHandler::MilestoneName("LevelNo ", level, status);
    return n;
  }
  float Listener() { return engine.Device().ListenerVolume(); }
};

}  // namespace

TEST(GUIManager, SetUpShowsTheHudAtFullVolumeWithTheStoredCashAndDriveEngaged) {
  Managers m;
  m.store.WriteInt("Cash", 1234);
  m.store.WriteInt("Sound", 0);
  m.store.WriteInt("Music", 1);
  m.store.WriteInt("newcitylevel", 9);
  // Set to true beforehand so that finding it false after opening proves that set-up cleared it.
  GameController::isPaused = true;
  GUIManager& ui = m.Open();
  EXPECT_EQ(ui.TotalCash->Value(), "1234");
  EXPECT_EQ(ui.allAudioSources, m.engine.Find("Sounds"));
  EXPECT_EQ(ui.engineBox, m.engine.Find("Bus"));
  EXPECT_TRUE(ui.audioSourceForMusic->IsPlaying());
  EXPECT_EQ(m.Listener(), 1.0f) << "the start-of-game step puts the listener to 1 even with Sound 0";
  EXPECT_EQ(Managers::PanelsOf(ui), "Gpfc");
  EXPECT_FALSE(Managers::Shown(ui.loadingPanel));
  EXPECT_FALSE(Managers::Shown(ui.backMirror));
  EXPECT_TRUE(Managers::Shown(ui.gearD));
  EXPECT_FALSE(GameController::isPaused);
  EXPECT_EQ(m.engine.TimeScale(), 1.0f);
  EXPECT_EQ(m.Milestones(9, "StartLevel "), 1);
  // Gives the gearbox 30 frames of 0.02 s, 0.6 s in all, before drive is expected to be engaged.
  m.engine.RunFrames(30, 0.02f);
  EXPECT_EQ(m.engine.FindComponent<engine::VehicleController>()->Gears().Gear(), 1);
}

TEST(GUIManager, PauseSetsTheCountdownFlagAndResumeClearsIt) {
  Managers m;
  m.store.WriteInt("Music", 1);
  m.store.WriteInt("Sound", 1);
  GUIManager& ui = m.Open();
  ui.RunOperation("OnPauseClick");
  EXPECT_EQ(Managers::PanelsOf(ui), "gPfc");
  EXPECT_TRUE(GameController::isPaused);
  // Compared with a float tolerance because 0.001 has no exact binary form, unlike the 1.0 checked
  // after resuming.
  EXPECT_FLOAT_EQ(m.engine.TimeScale(), 0.001f);
  EXPECT_EQ(m.Listener(), 0.0f);
  EXPECT_FLOAT_EQ(ui.audioSourceForMusic->Volume(), 1.0f);
  EXPECT_EQ(ui.audioSourceForSound->PlayCount(), 1u) << "click";
  EXPECT_EQ(m.Interstitials(), 1);

  ui.RunOperation("OnResumeClick");
  EXPECT_EQ(Managers::PanelsOf(ui), "Gpfc");
  EXPECT_FALSE(GameController::isPaused);
  EXPECT_EQ(m.engine.TimeScale(), 1.0f);
  EXPECT_EQ(m.Listener(), 1.0f);
  EXPECT_FLOAT_EQ(ui.audioSourceForMusic->Volume(), 0.5f);
  // The play count is cumulative: one click for pausing and one for resuming.
  EXPECT_EQ(ui.audioSourceForSound->PlayCount(), 2u);
  EXPECT_EQ(m.Interstitials(), 1) << "resuming asks for no ad";
}

TEST(GUIManager, RestartReloadsTheSceneByBuildIndexAndMenuShowsTheLoadingPanel) {
  Managers m;
  m.Open(SceneNames::kFreeRide);
  // Taken after Open, which has already built the scene once, so only the restart can raise it.
  const int builds = m.builds;
  m.engine.FindComponent<GUIManager>()->RunOperation("OnRestartClick");
  EXPECT_EQ(m.Interstitials(), 1);
  // The reload is seen after a frame has run, not straight after the call.
  m.engine.RunFrames(1, 0.02f);
  EXPECT_EQ(m.builds, builds + 1);
  EXPECT_EQ(m.engine.ActiveScene().Name(), SceneNames::kFreeRide);

  // The reload replaced the HUD and its manager, so the manager has to be looked up again.
  GUIManager& ui = *m.engine.FindComponent<GUIManager>();
  ui.RunOperation("OnMenuClick");
  EXPECT_TRUE(Managers::Shown(ui.loadingPanel));
  // One request from the restart and one from the menu; the restart did not go through Load, so
  // the video log still holds the first.
  EXPECT_EQ(m.Interstitials(), 2);
  m.engine.RunFrames(3, 0.02f);
  EXPECT_EQ(m.engine.ActiveScene().Name(), SceneNames::kFreeRide) << "no main menu in this catalogue";
  EXPECT_EQ(engine::DebugLog::Count("Scene \"MainMenu\" is not in the scene catalogue; nothing was loaded"),
            1);
}

TEST(GUIManager, NextLevelSendsTheFirstNumberInTheSceneNameWithoutTheLoadingPanel) {
  struct Case {
    std::string scene;
    int sent;  // -1: no event
  };
  // The first run of digits counts, so "Level12 part 3" gives 12 and the 3 is ignored. 99999999999
  // does not fit a 32-bit int and is treated like a name without digits: no event is sent.
  for (const Case& c : {Case{"Level12 part 3", 12}, Case{"CitytoCityNew7", 7}, Case{"No digits", -1},
                        Case{"L99999999999", -1}}) {
    Managers m;
    GUIManager& ui = m.Open();
    ui.OnNextLevel(c.scene);
    EXPECT_FALSE(Managers::Shown(ui.loadingPanel)) << c.scene;
    EXPECT_EQ(m.Interstitials(), 1) << c.scene;
    const auto& events = m.analytics.Events();
    int levelComplete = 0;
    for (const auto& e : events) {
      if (e.name != "level_complete") continue;
      ++levelComplete;
      ASSERT_EQ(e.params.size(), 1u);
      EXPECT_EQ(e.params[0].name, "level_index");
      // std::get throws if the parameter holds another type, so this also checks that the level is
      // sent as a 64-bit integer.
      EXPECT_EQ(std::get<std::int64_t>(e.params[0].value), c.sent) << c.scene;
    }
    EXPECT_EQ(levelComplete, c.sent < 0 ? 0 : 1) << c.scene;
    if (c.sent >= 0) {
      EXPECT_EQ(engine::DebugLog::Count(std::to_string(c.sent)), 1);
    }
    // These scene names are not in the catalogue, so the engine's complaint is the evidence that a
    // load was attempted, even when no event was sent.
    m.engine.RunFrames(2, 0.02f);
    EXPECT_EQ(engine::DebugLog::Count("Scene \"" + c.scene +
                                      "\" is not in the scene catalogue; nothing was loaded"),
              1)
        << "the load was started";
  }
  // Leading zeros are dropped and the run ends at the letter, so 007 gives 7 and the 8 is not
  // reached.
  EXPECT_EQ(GUIManager::FirstNumberIn("a007b8"), 7);
}

TEST(GUIManager, CompletionAdvancesTheProgressOfTheModeBeingPlayed) {
  struct Case {
    const char* mode;
    bool parkingLoader;
    int cityProgressAfter;  // "newcitylevel" was 8, level 9 played
    int parkingUnlocks;
    int cityMilestones, parkingMilestones;
    int missingLoaderLines;
  };
  // In "CareerRide" level 9 follows the stored 8, so progress becomes 9. "FreeRide" leaves that at
  // 8 and calls the parking controller instead; without one it logs a line but still sends the
  // milestone for the stored 19. An empty or unknown mode advances nothing, yet the complete panel
  // still appears and the sound still stops.
  for (const Case& c : {Case{"CareerRide", true, 9, 0, 1, 0, 0}, Case{"FreeRide", true, 8, 1, 0, 1, 0},
                        Case{"FreeRide", false, 8, 0, 0, 1, 1}, Case{"", true, 8, 0, 0, 0, 0},
                        Case{"Showcase", true, 8, 0, 0, 0, 0}}) {
    Managers m;
    m.withParkingLoader = c.parkingLoader;
    m.store.WriteInt("newcitylevel", 8);
    m.store.WriteInt("Level1", 19);
    CityLevels::CityLoadedLevel = 9;
    MenuManager::modeName = c.mode;
    const bool parking = std::string(c.mode) == "FreeRide";
    GUIManager& ui = m.Open(parking ? SceneNames::kFreeRide : SceneNames::kCityToCity);
    ui.RunOperation("OnLevelComplete");
    EXPECT_EQ(Managers::PanelsOf(ui), "gpfC") << c.mode;
    EXPECT_EQ(m.Listener(), 0.0f) << c.mode;
    EXPECT_EQ(m.store.ReadInt("newcitylevel"), c.cityProgressAfter) << c.mode;
    // Null in the city-to-city scene and when the parking controller was left out, and both count
    // as no unlocks.
    auto* loader = m.engine.FindComponent<BusLevelLoad>();
    EXPECT_EQ(loader != nullptr ? loader->unlocks : 0, c.parkingUnlocks) << c.mode;
    EXPECT_EQ(m.Milestones(9, "Completed "), c.cityMilestones) << c.mode;
    EXPECT_EQ(m.Milestones(19, "CompletedLevel "), c.parkingMilestones) << c.mode;
    EXPECT_EQ(engine::DebugLog::Count("CitytoCityNew LevelComplete"), c.cityMilestones) << c.mode;
    EXPECT_EQ(engine::DebugLog::Count(
                  "GUIManager.OnLevelComplete: no BusLevelLoad in the scene; parking progress not advanced"),
              c.missingLoaderLines)
        << c.mode;
    EXPECT_EQ(m.Interstitials(), 0) << "completing asks for no ad";
  }
}

TEST(GUIManager, CareerCompletionWithoutTheLevelControllerLogsAndAdvancesNothing) {
  Managers m;
  m.withCityLevels = false;
  // Level 3 follows the stored 2 and would normally advance it, so an unchanged 2 is due to the
  // absent controller.
  m.store.WriteInt("newcitylevel", 2);
  CityLevels::CityLoadedLevel = 3;
  MenuManager::modeName = "CareerRide";
  m.Open().OnLevelComplete();
  EXPECT_EQ(m.store.ReadInt("newcitylevel"), 2);
  EXPECT_EQ(
      engine::DebugLog::Count(
          "GUIManager.OnLevelComplete: no CityToCityLevels in the scene; city-to-city progress not advanced"),
      1);
}

TEST(GUIManager, FailSelectionAndTheOfferVideo) {
  Managers m;
  m.store.WriteInt("newcitylevel", 9);
  GUIManager& ui = m.Open();
  // Pausing first slows time to 0.001, which lets the check below show that failing does not
  // restore it.
  ui.OnPauseClick();
  ui.RunOperation("OnLevelFail");
  EXPECT_EQ(Managers::PanelsOf(ui), "gpFc");
  EXPECT_EQ(m.Listener(), 1.0f) << "the level stays audible behind the fail panel";
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
  EXPECT_EQ(m.Milestones(9, "Failed "), 1);
  EXPECT_FLOAT_EQ(m.engine.TimeScale(), 0.001f) << "failing leaves the time scale";

  ui.RunOperation("OnLevelSelection");
  EXPECT_EQ(Managers::PanelsOf(ui), "gpfc");
  // PanelsOf does not cover this panel, so it is checked separately.
  EXPECT_TRUE(Managers::Shown(ui.modeSelectionPanel));

  ui.RunOperation("OnFailedrewarded");
  EXPECT_EQ(m.Rewarded(), 1);
}

// The twins side by side: the same steps, and the differences of the two managers.
TEST(GUIManager, DiffersFromTheBusStopManagerOnlyWhereItShould) {
  Managers m;
  // Both modes store the same level, so the two managers should report the same number from
  // different keys.
  m.store.WriteInt("newcitylevel", 9);
  m.store.WriteInt("newwithincitylevel", 9);
  m.store.WriteInt("Sound", 1);

  CityUIManager& city = m.OpenCity();
  EXPECT_EQ(CityUIManager::instance, &city);
  EXPECT_EQ(m.Milestones(9, "StartLevel "), 1) << "on newwithincitylevel";
  // The flag is static, so it is cleared first; otherwise a value left from earlier could hide
  // what the pause does.
  GameController::isPaused = false;
  city.OnPauseClick();
  EXPECT_FALSE(GameController::isPaused) << "the bus-stop pause only slows time";
  city.OnLevelFail();
  EXPECT_EQ(m.Listener(), 0.0f);
  EXPECT_EQ(m.Milestones(9, "FailedLevel "), 1);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 0);
  EXPECT_FALSE(city.HasOperation("OnLevelSelection"));

  // Opening the next scene destroys the bus-stop manager: `city` is not used after this.
  m.store.WriteInt("newwithincitylevel", 0);
  // With the other key now 0, a milestone for level 9 can come only from "newcitylevel".
  GUIManager& gui = m.Open();
  EXPECT_EQ(CityUIManager::instance, nullptr) << "publishes nothing";
  EXPECT_EQ(m.Milestones(9, "StartLevel "), 1) << "on newcitylevel";
  gui.OnPauseClick();
  EXPECT_TRUE(GameController::isPaused);
  gui.OnLevelFail();
  EXPECT_EQ(m.Listener(), 1.0f);
  EXPECT_EQ(m.Milestones(9, "Failed "), 1);
  EXPECT_EQ(m.Milestones(9, "FailedLevel "), 0);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1);
  EXPECT_FALSE(gui.HasOperation("OnFadeOutBtnClicked"));
  EXPECT_FALSE(gui.HasOperation("ShowRewarded"));

  // What they share behaves the same.
  for (const char* op : {"OnStartGame", "OnResumeClick", "OnRestartClick", "OnMenuClick", "GearD", "GearR",
                         "EngineON", "EngineOFF", "ResetBus", "OnHornClick", "EnableDisableBackMirror"}) {
    EXPECT_TRUE(gui.HasOperation(op)) << op;
  }
  // Resuming straight after a failure also hides the fail panel and brings time back to normal
  // speed.
  gui.OnResumeClick();
  EXPECT_EQ(Managers::PanelsOf(gui), "Gpfc");
  EXPECT_EQ(m.engine.TimeScale(), 1.0f);
}
