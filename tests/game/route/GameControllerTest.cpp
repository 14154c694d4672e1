/*
 * Runs the bus controller through whole city-to-city levels inside a real engine, with preferences
 * held in memory. Journey builds the scene and leaves raw pointers to its parts; tests then place
 * the bus in a stop or finish volume, advance fixed 0.02 s frames, and read flags, panels, stored
 * cash and the level's outcome. Halt, game-over and offer flags are static, so each Journey resets
 * carry-over state before loading. Expected times are counted in game time from the halt or from
 * the moment the offer opens.
 */
#include "game/route/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/CountdownText.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/LevelTimerCash.h"
#include "game/state/CarryOverFlags.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

// Pins the speed readout for the halt checks that follow it on the bus; negative leaves it alone.
struct SpeedPin : engine::Component {
  engine::VehicleController* car = nullptr;
  float kmh = -1.0f;
  void OnTriggerStay(engine::Collider&) override {
    if (kmh >= 0.0f) car->SetCurrentSpeed(kmh);
  }
};

// A hand-built city-to-city level in "CitytoCityNew": no gravity, a bare bus with its controller,
// a stop volume and a finish volume far apart; the bus starts away from both and is put, standing,
// inside one by Arrive. Four finish passengers; a level worth 500 cash.
struct Journey {
  // Declared before the engine, which is given its address, so it is destroyed after the engine.
  platform::MemoryPreferenceStore store;
  engine::Engine engine;
  GameController* game = nullptr;
  GUIManager* ui = nullptr;
  engine::VehicleController* car = nullptr;
  SpeedPin* pin = nullptr;
  engine::SceneObject *bus = nullptr, *stop = nullptr, *finish = nullptr, *offer = nullptr;
  engine::Image* bar = nullptr;
  engine::Camera *mainCam = nullptr, *busCam = nullptr;
  std::vector<engine::SceneObject*> figures;
  // Read by Build, which the constructor already runs; a change made afterwards shows only after
  // another Open.
  float levelTimer = 600.0f;
  static constexpr float kFrame = 0.02f;

  Journey() {
    CarryOverFlags::ResetToLaunchValues();
    MenuManager::modeName = "CareerRide";
    CityLevels::CityLoadedLevel = 1;
    // Inline loading makes Build run inside LoadSceneNow, so the pointers it fills are usable as
    // soon as Open returns.
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    // The builder captures this, so a Journey must stay where it was constructed; a copy's
    // catalogue would still build into the first one.
    engine.Catalogue().Add({std::string(SceneNames::kCityToCity), nullptr,
                            [this](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
    Open();
  }
  // Loads the level afresh and can be called again for a replay. Stored preferences survive it,
  // and the carry-over flags are not reset here.
  void Open() {
    // Build appends to this list; uncleared, a replay would hold eight pointers, four of them from
    // the previous scene.
    figures.clear();
    engine::DebugLog::ClearCaptured();
    engine.LoadSceneNow(SceneNames::kCityToCity);
    // This first frame already costs the countdown one step: 600 becomes 599.98.
    engine.RunFrames(1, kFrame);
  }

  void Build(engine::Scene& s) {
    s.Physics().SetGravity({0, 0, 0});
    auto& levels = s.CreateObject("Levels").AddComponent<CityToCityLevels>();
    auto& group = s.CreateObject("Level1");
    levels.Newcitylevels = {&group};
    auto& numbers = group.AddComponent<LevelTimerCash>();
    numbers.Timer = levelTimer;
    numbers.Cash = 500;
    numbers.Passengers = 12;
    for (int i = 0; i < 4; ++i) {
      auto& f = group.CreateChild("FinishFigure" + std::to_string(i));
      f.AddComponent<engine::Animator>();
      // Figures start hidden, so a later active state can only mean that the finish sequence
      // revealed them.
      f.SetActive(false);
      figures.push_back(&f);
    }
    stop = &group.CreateChild("Stop");
    stop->SetTag("BusStop");
    stop->SetPosition({100, 1.5f, 0});
    // Roomy enough to hold the whole hull (2.5 by 2.6 by 12) once the bus stands at the centre.
    stop->AddComponent<engine::BoxCollider>(engine::Vec3{8, 6, 20}, true);
    finish = &group.CreateChild("Finish");
    finish->SetTag("FinishPoint");
    finish->SetPosition({300, 1.5f, 0});
    finish->AddComponent<engine::BoxCollider>(engine::Vec3{8, 6, 20}, true);

    auto& hud = s.CreateObject("HUD");
    ui = &hud.AddComponent<GUIManager>();
    ui->gamePlayPanel = &hud.CreateChild("GamePlay");
    ui->pauseMenuPanel = &hud.CreateChild("Pause");
    ui->lvlFailPanel = &hud.CreateChild("Fail");
    ui->lvlCompletePanel = &hud.CreateChild("Complete");
    ui->modeSelectionPanel = &hud.CreateChild("NextLeg");
    ui->modeSelectionPanel->AddComponent<engine::CanvasGroup>(1.0f, false);
    ui->modeSelectionPanel->SetActive(false);
    ui->fadeInScreen = &hud.CreateChild("Fade");
    ui->fadeInScreen->AddComponent<engine::Animation>().AddClip({"FadeInScreen", 1.0f, nullptr});
    ui->fadeInScreen->AddComponent<engine::CanvasGroup>(0.0f, false);
    ui->timerMinText = &hud.CreateChild("Min").AddComponent<engine::Text>();
    ui->timerSecText = &hud.CreateChild("Sec").AddComponent<engine::Text>();
    offer = &hud.CreateChild("Offer");
    // Must start hidden, since RunToOffer takes a visible offer as the sign that time has run out.
    offer->SetActive(false);
    bar = &offer->CreateChild("Bar").AddComponent<engine::Image>();
    bar->SetFillAmount(1.0f);

    auto& main = s.CreateObject("Chase");
    main.SetTag("MainCamera");
    mainCam = &main.AddComponent<engine::Camera>();
    auto& stopView = s.CreateObject("StopView");
    stopView.SetTag("BusCam");
    busCam = &stopView.AddComponent<engine::Camera>();
    // Chase view on and stop view off is the state that ResumeJourney has to restore.
    busCam->SetEnabled(false);

    bus = &s.CreateObject("Bus");
    bus->SetTag("Player");
    bus->SetPosition({0, 0, -100});
    bus->AddComponent<engine::RigidBody>(12000.0f);
    bus->CreateChild("Hull").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.6f, 12}, false,
                                                               engine::Vec3{0, 1.6f, 0});
    car = &bus->AddComponent<engine::VehicleController>();
    // Added before GameController, so that the pinned speed is in place when the controller judges
    // the halt.
    pin = &bus->AddComponent<SpeedPin>();
    pin->car = car;
    game = &bus->AddComponent<GameController>();
    game->uiManager = ui;
    game->NewFailedRewardedPanel = offer;
    game->filledImage = bar;
    game->finishPassengers = figures;
    game->cashPriceText = &hud.CreateChild("CashPrice").AddComponent<engine::Text>();
    game->passengerText = &hud.CreateChild("PassengerCount").AddComponent<engine::Text>();
  }

  // Pins the speed, then moves the bus. Volumes are centred 1.5 above the ground, so the finish at
  // (300, 1.5, 0) puts the bus at (300, 0, 0). Two frames are needed: the first enters the volume,
  // and the second brings the first stay, where a halt is judged. The pin stays set until the next
  // Arrive.
  void Arrive(engine::SceneObject* volume, float kmh) {
    pin->kmh = kmh;
    bus->SetPosition(volume->Position() - engine::Vec3{0, 1.5f, 0});
    engine.RunFrames(2, kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 4.9 s runs 245 frames.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  static bool Shown(engine::SceneObject* o) { return o != nullptr && o->ActiveSelf(); }
  // A halt that is taken switches its volume's collider off, so this tells whether the volume can
  // still be used. The object must carry a box collider.
  bool BoxLive(engine::SceneObject* o) { return o->GetComponent<engine::BoxCollider>()->Enabled(); }
  // Runs until the time is out and the offer shows; false when it never does.
  bool RunToOffer() {
    // The frame limit is worked out once, from the timer at the call, with 2 s to spare: a timer
    // of 3 allows 250 frames.
    return engine.RunUntil([&] { return Shown(offer); }, static_cast<int>((game->timer + 2.0f) / kFrame),
                           kFrame);
  }
};

}  // namespace

TEST(CountdownText, ReadsMinutesAndSecondsWithHalvesToEven) {
  struct Case {
    float seconds;
    const char *min, *sec;
  };
  // 62.5 leaves 2.5 s, which goes to the even 2, while 63.5 leaves 3.5 and goes to 4. 59.6 and
  // 119.7 would round to 60, but the seconds stay at 59 and no minute is carried.
  for (const Case& c :
       {Case{600.0f, "10", "00"}, Case{9.4f, "00", "09"}, Case{59.6f, "00", "59"}, Case{62.5f, "01", "02"},
        Case{63.5f, "01", "04"}, Case{0.4f, "00", "00"}, Case{119.7f, "01", "59"}}) {
    engine::Text min, sec;
    float m = -1, s = -1;
    CountdownText::Write(c.seconds, m, s, &min, &sec);
    EXPECT_EQ(min.Value(), c.min) << c.seconds;
    EXPECT_EQ(sec.Value(), c.sec) << c.seconds;
  }
}

TEST(GameController, SetUpTakesTheLevelsCountdownAndTheCountdownWritesTheHud) {
  Journey j;
  EXPECT_EQ(GameController::instance, j.game);
  EXPECT_EQ(j.game->carManager, j.car);
  EXPECT_EQ(j.car->Behaviour(), engine::VehicleController::DrivingBehaviour::kSimulator);
  EXPECT_NEAR(j.game->timer, 600.0f - Journey::kFrame, 1e-4f);
  EXPECT_EQ(j.ui->timerMinText->Value(), "10");
  EXPECT_EQ(j.ui->timerSecText->Value(), "00");
  j.game->timer = 62.5f;
  j.engine.RunFrames(1, Journey::kFrame);
  EXPECT_EQ(j.ui->timerMinText->Value(), "01");
  EXPECT_EQ(j.ui->timerSecText->Value(), "02");
}

TEST(GameController, PauseStopsTheCountdownOutright) {
  Journey j;
  const float before = j.game->timer;
  j.ui->OnPauseClick();
  j.engine.RunFrames(5000, Journey::kFrame);  // 100 s of frames: 0.1 s of game time at 0.001
  // Compared exactly on purpose: slowed time alone would still take off 0.1 s, so the countdown
  // itself has to stand still during a pause.
  EXPECT_EQ(j.game->timer, before);
  j.ui->OnResumeClick();
  j.Seconds(1.0);
  EXPECT_NEAR(j.game->timer, before - 1.0f, 1e-3f);
}

TEST(GameController, HaltsAreAcceptedAtTwoKilometresAnHourAndNotAbove) {
  struct Case {
    bool finishVolume;
    float kmh;
    bool taken;
  };
  for (const Case& c : {Case{false, 2.0f, true}, Case{false, 2.05f, false}, Case{true, 2.0f, true},
                        Case{true, 2.05f, false}, Case{true, 0.0f, true}}) {
    // A new Journey for each case resets the static flags, so one accepted halt cannot pass for
    // the next.
    Journey j;
    j.Arrive(c.finishVolume ? j.finish : j.stop, c.kmh);
    const std::string what = std::string(c.finishVolume ? "finish " : "stop ") + std::to_string(c.kmh);
    // Flag, driving control and collider must change together. The outcome moves to finishing only
    // for the finish volume; a stop leaves it alone.
    EXPECT_EQ(c.finishVolume ? GameController::isFinished : GameController::isParked, c.taken) << what;
    EXPECT_EQ(j.car->ControlEnabled(), !c.taken) << what;
    EXPECT_EQ(j.BoxLive(c.finishVolume ? j.finish : j.stop), !c.taken) << what;
    EXPECT_EQ(j.game->Outcome().Current() == LevelEnd::State::kFinishing, c.taken && c.finishVolume) << what;
  }
}

TEST(GameController, TheStopIsTakenOnceThenTheOverlayOpensAndTheButtonGivesTheBusBack) {
  Journey j;
  j.Arrive(j.stop, 1.0f);
  ASSERT_TRUE(GameController::isParked);
  EXPECT_FALSE(j.BoxLive(j.stop));
  // 4.9 s and then 0.2 s more bracket the overlay's start at about 5 s after the halt. The pointer
  // is blocked as soon as the fade plays, while the panel itself appears within the following 2 s.
  j.Seconds(4.9);
  EXPECT_EQ(j.ui->fadeInScreen->GetComponent<engine::Animation>()->PlayCount(), 0);
  j.Seconds(0.2);
  EXPECT_EQ(j.ui->fadeInScreen->GetComponent<engine::Animation>()->LastPlayed(), "FadeInScreen");
  EXPECT_TRUE(j.ui->modeSelectionPanel->GetComponent<engine::CanvasGroup>()->BlocksPointer());
  EXPECT_FALSE(Journey::Shown(j.ui->modeSelectionPanel));
  j.Seconds(2.0);
  EXPECT_TRUE(Journey::Shown(j.ui->modeSelectionPanel));
  EXPECT_FALSE(Journey::Shown(j.ui->gamePlayPanel));

  // Leaving and coming back: the stop, once taken, is not taken again.
  j.bus->SetPosition({0, 0, -100});
  j.engine.RunFrames(2, Journey::kFrame);
  j.game->ResumeJourney();
  EXPECT_TRUE(j.car->ControlEnabled());
  EXPECT_TRUE(Journey::Shown(j.ui->gamePlayPanel));
  EXPECT_FALSE(Journey::Shown(j.ui->modeSelectionPanel));
  EXPECT_TRUE(j.mainCam->Enabled());
  EXPECT_FALSE(j.busCam->Enabled());
  j.Arrive(j.stop, 0.0f);
  EXPECT_TRUE(j.car->ControlEnabled());
  // Longer than the roughly 7 s the first overlay needed, so a second one would have shown by now.
  j.Seconds(8.0);
  EXPECT_FALSE(Journey::Shown(j.ui->modeSelectionPanel)) << "no second overlay";
}

TEST(GameController, FinishPassengersOnePerSecondThenTheCompletePanelCreditsTheLevelsCash) {
  Journey j;
  // Written after the level has loaded, so the 1700 expected below also shows that the balance is
  // read when paying, not at load.
  j.store.WriteInt("Cash", 1200);
  j.store.WriteInt("newcitylevel", 0);
  j.Arrive(j.finish, 0.5f);
  const double halt = j.engine.Clock().GameTime();  // taken in the second frame's step (the first stay)
  // -1 marks a figure not yet seen; only the first sighting is recorded, relative to the halt.
  std::vector<double> shownAt(4, -1.0);
  double panelAt = -1.0;
  j.engine.RunUntil(
      [&] {
        for (std::size_t i = 0; i < 4; ++i) {
          if (shownAt[i] < 0 && Journey::Shown(j.figures[i])) shownAt[i] = j.engine.Clock().GameTime() - halt;
        }
        if (Journey::Shown(j.ui->lvlCompletePanel)) panelAt = j.engine.Clock().GameTime() - halt;
        return panelAt >= 0;
      },
      500, Journey::kFrame);
  // The first passenger appears at the halt itself (before the loop's first check).
  EXPECT_TRUE(Journey::Shown(j.figures[0]));
  // Sightings are made once per frame, so the tolerance is just over one 0.02 s frame.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(shownAt[i], static_cast<double>(i), 0.021) << i;
  for (auto* f : j.figures) EXPECT_EQ(f->GetComponent<engine::Animator>()->GetInteger("CurrentState"), 1);
  EXPECT_NEAR(panelAt, 6.0, 0.021);
  EXPECT_EQ(j.store.ReadInt("Cash"), 1700);
  EXPECT_EQ(j.game->cashPriceText->Value(), "500");
  EXPECT_EQ(j.game->passengerText->Value(), "12");
  EXPECT_EQ(j.store.ReadInt("newcitylevel"), 1);
  // Checked first because two equal zeros would satisfy the next comparison without any shared
  // transaction.
  EXPECT_NE(j.store.TransactionOf("Cash"), 0);
  EXPECT_EQ(j.store.TransactionOf("Cash"), j.store.TransactionOf("newcitylevel"))
      << "the level's cash and progress are saved as one transaction";
  EXPECT_TRUE(j.game->finished);
  const float left = j.game->timer;
  j.Seconds(2.0);
  EXPECT_EQ(j.game->timer, left) << "the countdown stops at the complete panel";
  j.game->NewCityCompletePanel();
  EXPECT_EQ(j.store.ReadInt("Cash"), 1700) << "a level ends once";

  // Playing it again pays again.
  j.Open();
  // The replay adds another 500 to 1700, but progress stays at 1 because this level was already
  // counted.
  j.Arrive(j.finish, 0.0f);
  j.Seconds(6.1);
  EXPECT_EQ(j.store.ReadInt("Cash"), 2200);
  EXPECT_EQ(j.store.ReadInt("newcitylevel"), 1);
}

TEST(GameController, TheOfferOpensOnceAndAnEmptyBarFailsTheLevelOnce) {
  Journey j;
  j.store.WriteInt("newcitylevel", 9);
  j.game->timer = 3.0f;
  ASSERT_TRUE(j.RunToOffer());
  EXPECT_TRUE(GameController::NewFailedRWdPanelBool);
  EXPECT_EQ(j.ui->timerMinText->Value(), "00");
  EXPECT_EQ(j.ui->timerSecText->Value(), "00");
  // The full bar lasts about 5 s: at 4.8 s the bus can still be driven, and by 5.2 s the level has
  // failed.
  j.Seconds(4.8);
  EXPECT_FALSE(Journey::Shown(j.ui->lvlFailPanel));
  EXPECT_TRUE(j.car->ControlEnabled());
  j.Seconds(0.4);
  EXPECT_TRUE(Journey::Shown(j.ui->lvlFailPanel));
  EXPECT_FALSE(Journey::Shown(j.offer));
  EXPECT_TRUE(GameController::isGameOver);
  EXPECT_FALSE(j.car->ControlEnabled()) << "a failed level cannot be driven";
  j.Seconds(1.0);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 1) << "the fail panel is asked for once";

  // Nothing after the failure counts: the finish halt pays nothing and shows no complete panel.
  j.store.WriteInt("Cash", 100);
  j.Arrive(j.finish, 0.0f);
  // Outlasts the 6 s finish sequence, so a wrongly accepted halt would have paid and shown its
  // panel by now.
  j.Seconds(7.0);
  EXPECT_FALSE(GameController::isFinished);
  EXPECT_FALSE(Journey::Shown(j.ui->lvlCompletePanel));
  j.game->NewCityCompletePanel();
  j.game->ShowLevelCompletePanel();
  EXPECT_FALSE(Journey::Shown(j.ui->lvlCompletePanel));
  EXPECT_EQ(j.store.ReadInt("Cash"), 100);
  EXPECT_EQ(j.store.ReadInt("newcitylevel"), 9);
  EXPECT_TRUE(j.game->Outcome().Failed());
}

TEST(GameController, AfterTheContinueTheSecondTimeOutFailsWithoutASecondOffer) {
  Journey j;
  j.game->timer = 2.0f;
  ASSERT_TRUE(j.RunToOffer());
  j.Seconds(1.0);
  j.game->RunOperation("Onrewarded");
  EXPECT_FALSE(Journey::Shown(j.offer));
  EXPECT_NEAR(j.game->timer, 200.0f, 0.05f);
  const float barLeft = j.bar->FillAmount();
  // One second of the 5 s bar is gone, leaving 0.8. Continuing does not refill it, so the second
  // time-out has 0.8 × 5 = 4 s left before failing, 204 s after the reward.
  EXPECT_NEAR(barLeft, 0.8f, 0.02f);
  const double start = j.engine.Clock().GameTime();
  ASSERT_TRUE(j.engine.RunUntil([&] { return Journey::Shown(j.ui->lvlFailPanel); },
                                static_cast<int>(210.0f / Journey::kFrame), Journey::kFrame));
  EXPECT_NEAR(j.engine.Clock().GameTime() - start, 200.0 + 4.0, 0.3) << "the rest of the bar drains first";
  EXPECT_FALSE(Journey::Shown(j.offer)) << "no second offer";
}

TEST(GameController, ATimeOutAfterTheFinishHaltFailsNothing) {
  Journey j;
  j.store.WriteInt("Cash", 0);
  // Shorter than the 6 s finish sequence, so the time would run out in the middle of it.
  j.game->timer = 2.0f;
  j.Arrive(j.finish, 0.0f);
  j.Seconds(6.1);
  EXPECT_TRUE(Journey::Shown(j.ui->lvlCompletePanel));
  EXPECT_FALSE(Journey::Shown(j.ui->lvlFailPanel));
  EXPECT_FALSE(Journey::Shown(j.offer)) << "no offer over the finish";
  EXPECT_EQ(j.store.ReadInt("Cash"), 500);
  EXPECT_EQ(engine::DebugLog::Count("LevelFailed"), 0);
  EXPECT_TRUE(j.game->Outcome().Won());
}

TEST(GameController, OnceTheFinishIsTakenNeitherTheOverlayNorItsButtonGivesTheBusBack) {
  Journey j;
  j.Arrive(j.stop, 0.0f);
  j.Seconds(2.0);
  j.Arrive(j.finish, 0.0f);  // taken before the stop's overlay is due
  ASSERT_TRUE(GameController::isFinished);
  // 7.5 s after the stop, when its overlay would be showing, yet only 5.5 s after the finish, just
  // before the complete panel is due at 6 s.
  j.Seconds(5.5);
  EXPECT_FALSE(Journey::Shown(j.ui->modeSelectionPanel)) << "no overlay over the finish";
  j.game->ResumeJourney();
  EXPECT_FALSE(j.car->ControlEnabled()) << "the bus stays at the station";
  EXPECT_TRUE(Journey::Shown(j.ui->gamePlayPanel) || Journey::Shown(j.ui->lvlCompletePanel));
  j.Seconds(1.0);
  EXPECT_TRUE(Journey::Shown(j.ui->lvlCompletePanel));
}
