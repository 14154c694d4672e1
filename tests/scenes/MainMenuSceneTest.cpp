/*
 * Drives the main menu scene through its buttons and its MenuManager, and checks what the player
 * sees, what is stored and what the device is told. Settings make a round trip: stored keys are
 * read when the scene starts, a press changes display and keys together, and the next level plays
 * with them. Each carousel has a position counted from 1 which can differ from the choice in
 * force, and several tests pin down when the two move together. Stored values and static flags
 * have to be set before Open. Panels slide, so tests run some frames before they press a button on
 * a panel that has just been called up.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Share.h"
#include "platform/ClipboardShareSheet.h"
#include "scenes/MenuFixture.h"

namespace {

// Gives the tests short readings of the menu. Displays are numbered 1 to 3, while NewController
// and NewQualitySet take 0 to 2, so NewController(1) is seen as Scheme() == 2.
struct MainMenu : MenuFixture {
  void Open() {
    engine.LoadSceneNow(SceneNames::kMainMenu);
    ASSERT_NE(MenuManager::instance, nullptr);
  }
  MenuManager& Menu() { return *MenuManager::instance; }
  void OpenSettings() {
    ASSERT_TRUE(Press("SettingsButton"));
    // Half a second at 60 frames a second lets the panel arrive, so that its buttons can be
    // pressed.
    Frames(30);
  }
  // Log lines that contain text.
  static int Logged(const std::string& text) {
    // Counts lines and not occurrences: a line that holds the text twice still adds one.
    int n = 0;
    for (const auto& line : engine::DebugLog::CapturedTexts())
      n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  unsigned Clicks() { return Menu().audioManagerForSound->PlayCount(); }
  std::string Cash() { return Menu().PlayerCash->Value(); }
  // Which of the three displays of a carousel is shown, 1..3 (0: none, -1: several).
  int ShownOf(const char* a, const char* b, const char* c) {
    int shown = 0;
    int count = 0;
    const char* names[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      if (Obj(names[i]).ActiveSelf()) {
        shown = i + 1;
        ++count;
      }
    }
    // Two displays shown at once give -1, so a display left on by a switch cannot pass for a valid
    // choice.
    return count > 1 ? -1 : shown;
  }
  int Scheme() { return ShownOf("WheelScheme", "TiltScheme", "ButtonsScheme"); }
  int Quality() { return ShownOf("LowQuality", "MediumQuality", "HighQuality"); }
  // The digits are wheel, tilt and buttons, followed by the stored position: "010/2" is tilt
  // chosen at position 2.
  std::string SchemeKeys() {
    return std::to_string(store.ReadInt("SteeringWheel")) + std::to_string(store.ReadInt("Tilt")) +
           std::to_string(store.ReadInt("Buttons")) + "/" + std::to_string(store.ReadInt("ControlCount"));
  }
  // The same form for low, medium and high: "001/3" is high at position 3.
  std::string QualityKeys() {
    return std::to_string(store.ReadInt("Low")) + std::to_string(store.ReadInt("Medium")) +
           std::to_string(store.ReadInt("High")) + "/" + std::to_string(store.ReadInt("QualityCount"));
  }
};

}  // namespace

TEST_F(MainMenu, TheFirstStartWritesTheSixDefaultsAndShowsThem) {
  Open();
  // Of each group just the chosen key is written; Tilt, Buttons, Low and Medium stay absent. The
  // full list is compared, so one extra default would fail here.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"ControlCount", "High", "Music", "QualityCount", "Sound",
                                                    "SteeringWheel"}));
  EXPECT_TRUE(Menu().audioManagerForMusic->IsPlaying());
  EXPECT_TRUE(Obj("MusicOn").ActiveSelf());
  EXPECT_FALSE(Obj("MusicOff").ActiveSelf());
  EXPECT_TRUE(Obj("SoundOn").ActiveSelf());
  EXPECT_EQ(Scheme(), 1);
  EXPECT_EQ(Quality(), 3);
  // The three qualities map to engine levels 1, 3 and 5, so position 3 gives 5.
  EXPECT_EQ(engine.Device().QualityLevel(), 5);
  // An arrow is shown only where there is a step to take: the wheel is first and has no previous,
  // high is last and has no next.
  EXPECT_TRUE(Obj("ControlNext").ActiveSelf());
  EXPECT_FALSE(Obj("ControlPrev").ActiveSelf());
  EXPECT_FALSE(Obj("QualityNext").ActiveSelf());
  EXPECT_TRUE(Obj("QualityPrev").ActiveSelf());
  EXPECT_EQ(Cash(), "0") << "no stored cash shows 0";
  EXPECT_TRUE(Shown("MenuPanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_FALSE(Shown("SelectModePanel"));
}

TEST_F(MainMenu, TheStoredSettingsAndCashAreShownAtTheNextStart) {
  store.WriteInt("Cash", 1234);
  store.WriteInt("Music", 0);
  store.WriteInt("Sound", 0);
  // The unchosen keys are stored as 0 so that exactly one key of each group reads 1.
  for (const char* k : {"SteeringWheel", "Buttons", "Low", "High"}) store.WriteInt(k, 0);
  store.WriteInt("Tilt", 1);
  store.WriteInt("ControlCount", 2);
  store.WriteInt("Medium", 1);
  store.WriteInt("QualityCount", 2);
  Open();
  EXPECT_EQ(Cash(), "1234");
  EXPECT_FALSE(Menu().audioManagerForMusic->IsPlaying());
  EXPECT_TRUE(Obj("MusicOff").ActiveSelf());
  EXPECT_TRUE(Obj("SoundOff").ActiveSelf());
  EXPECT_EQ(Scheme(), 2);
  EXPECT_EQ(Quality(), 2);
  EXPECT_EQ(engine.Device().QualityLevel(), 3);
  EXPECT_TRUE(Obj("QualityNext").ActiveSelf() && Obj("QualityPrev").ActiveSelf());
  EXPECT_TRUE(Obj("ControlNext").ActiveSelf() && Obj("ControlPrev").ActiveSelf())
      << "the control arrows follow the stored scheme too";
  EXPECT_EQ(Menu().controlCount, 2);
  EXPECT_EQ(Menu().qualityCount, 2);
}

// With an unusable count the position comes from the key that reads 1: Buttons gives 3 in place of
// 9, and High gives 3 in place of -4.
TEST_F(MainMenu, OutOfRangeCarouselCountsAreReplacedByTheStoredChoiceWithOneLogLine) {
  store.WriteInt("ControlCount", 9);
  store.WriteInt("QualityCount", -4);
  for (const char* k : {"SteeringWheel", "Tilt", "Low", "Medium", "High"}) store.WriteInt(k, 0);
  store.WriteInt("Buttons", 1);
  store.WriteInt("High", 1);
  Open();
  EXPECT_EQ(Menu().controlCount, 3);
  EXPECT_EQ(Menu().qualityCount, 3);
  EXPECT_EQ(Logged("stored \"ControlCount\" 9 is not 1 to 3"), 1);
  EXPECT_EQ(Logged("stored \"QualityCount\" -4 is not 1 to 3"), 1);
  EXPECT_FALSE(Obj("ControlNext").ActiveSelf());
  EXPECT_TRUE(Obj("ControlPrev").ActiveSelf()) << "a stored buttons scheme can be stepped back from";
  // The carousel steps from where it really stands.
  Menu().ControlPrevClick();
  EXPECT_EQ(Scheme(), 2);
}

TEST_F(MainMenu, WithSoundOffNoHandlerClicksAndSwitchingItOnClicksAtOnce) {
  Open();
  Menu().SoundOFFclick();
  // Taken after the switch, so a click played by switching off itself is not part of the
  // comparison.
  const unsigned before = Clicks();
  // The handlers are run by name and not pressed, since many of their buttons are not on screen at
  // the same time.
  for (const char* op : {"OnPlayClick", "ModeBackClick", "OnSettingsClick", "MusicOFFclick", "MusicONclick",
                         "ControlNextClick", "ControlPrevClick", "QualityPrevClick", "QualityNextClick",
                         "SettingsBackClick", "OnQuitClick", "OnQuitNoClick", "OnqiutBtn", "OnMoreGamesClick",
                         "OnRateUsClick", "OnPrivacyPolicyClick"}) {
    Menu().RunOperation(op);
  }
  Menu().NewController(1);
  Menu().NewQualitySet(1);
  Menu().GamepromoLinks(0);
  EXPECT_EQ(Clicks(), before);
  // The four are more games, rate us, the privacy policy and promotion 0.
  EXPECT_EQ(engine.Device().OpenedUrls().size(), 4u) << "the links still open";
  OpenSettings();
  ASSERT_TRUE(Press("SoundOff")) << "the off toggle turns sound back on";
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_EQ(store.ReadInt("Sound"), 1);
  EXPECT_TRUE(Obj("SoundOn").ActiveSelf());
  Menu().OnPlayClick();
  EXPECT_EQ(Clicks(), before + 2);
}

// A toggle shows the present state and a press leaves it: pressing MusicOn turns music off and
// puts MusicOff in its place.
TEST_F(MainMenu, MusicTogglesStartAndPauseTheMusicAndAreStored) {
  Open();
  OpenSettings();
  ASSERT_TRUE(Press("MusicOn"));
  EXPECT_EQ(store.ReadInt("Music"), 0);
  EXPECT_FALSE(Menu().audioManagerForMusic->IsPlaying());
  EXPECT_TRUE(Obj("MusicOff").ActiveSelf());
  EXPECT_FALSE(Obj("MusicOn").ActiveSelf());
  ASSERT_TRUE(Press("MusicOff"));
  EXPECT_EQ(store.ReadInt("Music"), 1);
  EXPECT_TRUE(Menu().audioManagerForMusic->IsPlaying());
}

TEST_F(MainMenu, TheControlCarouselFollowsItsTableAndIgnoresStepsBeyondIt) {
  Open();
  struct Step {
    const char* press;
    int count;
    int shown;
    bool next, prev;
    const char* keys;
  };
  // Goes from one end to the other and back, so each inner step is seen in both directions. The
  // arrows must vanish at the ends: no next at 3, no previous at 1.
  const Step steps[] = {
      {"ControlNextClick", 2, 2, true, true, "010/2"},
      {"ControlNextClick", 3, 3, false, true, "001/3"},
      {"ControlPrevClick", 2, 2, true, true, "010/2"},
      {"ControlPrevClick", 1, 1, true, false, "100/1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.press) + " to " + std::to_string(s.count));
    Menu().RunOperation(s.press);
    EXPECT_EQ(Menu().controlCount, s.count);
    EXPECT_EQ(Scheme(), s.shown);
    EXPECT_EQ(Obj("ControlNext").ActiveSelf(), s.next);
    EXPECT_EQ(Obj("ControlPrev").ActiveSelf(), s.prev);
    EXPECT_EQ(SchemeKeys(), s.keys);
    // Sharing one transaction number means the four keys change together, so a store can't end up
    // with the new scheme beside the old position.
    const int scheme = store.TransactionOf("SteeringWheel");
    EXPECT_NE(scheme, 0) << "the scheme's keys are saved as one transaction";
    for (const char* key : {"Tilt", "Buttons", "ControlCount"})
      EXPECT_EQ(store.TransactionOf(key), scheme) << key;
  }
  // At 3 with the next arrow still shown: 3 -> 4 and back change nothing; a second previous shows tilt.
  Menu().ControlNextClick();
  Menu().ControlNextClick();
  // At 3 the arrow is hidden. Showing it by hand also plants a trace: it is still on after the
  // step back from 4 to 3, which proves that step did not refresh the arrows.
  Obj("ControlNext").SetActive(true);
  Menu().ControlNextClick();
  EXPECT_EQ(Menu().controlCount, 4);
  EXPECT_EQ(Scheme(), 3);
  EXPECT_EQ(SchemeKeys(), "001/3");
  Menu().ControlPrevClick();
  EXPECT_EQ(Menu().controlCount, 3);
  EXPECT_EQ(Scheme(), 3);
  EXPECT_TRUE(Obj("ControlNext").ActiveSelf()) << "nothing changed, not even the arrows";
  Menu().ControlPrevClick();
  EXPECT_EQ(Scheme(), 2);
  EXPECT_EQ(SchemeKeys(), "010/2");
}

// The direct choice stores position 2 but leaves controlCount at 1. The next arrow therefore goes
// from 1 to 2 and lands on tilt, which is already chosen, so nothing visible changes.
TEST_F(MainMenu, ADirectSchemeChoiceLeavesTheCarouselWhereItWas) {
  Open();
  OpenSettings();
  Menu().NewController(1);
  EXPECT_EQ(Scheme(), 2);
  EXPECT_EQ(SchemeKeys(), "010/2");
  EXPECT_EQ(Menu().controlCount, 1);
  EXPECT_FALSE(Obj("ControlPrev").ActiveSelf()) << "the arrows are left alone";
  Menu().ControlNextClick();
  EXPECT_EQ(Scheme(), 2);
  EXPECT_EQ(SchemeKeys(), "010/2");
  const unsigned clicks = Clicks();
  // 5 is outside 0 to 2: the click is played before the value is turned down, and the keys keep
  // the last valid choice.
  Menu().NewController(5);
  EXPECT_EQ(Clicks(), clicks + 1) << "a wrong value still clicks";
  EXPECT_EQ(SchemeKeys(), "010/2");
}

TEST_F(MainMenu, TheQualityChangesTheEngineLevelAtOnceAndAWrongDirectChoiceDoesNothing) {
  Open();
  OpenSettings();
  struct Step {
    const char* press;
    int shown;
    int level;
    const char* keys;
  };
  // Starts from the default high, so two steps back reach low and two forward return to high, with
  // the engine level following as 5, 3, 1, 3, 5.
  for (const Step& s : {Step{"QualityPrevClick", 2, 3, "010/2"}, Step{"QualityPrevClick", 1, 1, "100/1"},
                        Step{"QualityNextClick", 2, 3, "010/2"}, Step{"QualityNextClick", 3, 5, "001/3"}}) {
    SCOPED_TRACE(s.press);
    Menu().RunOperation(s.press);
    EXPECT_EQ(Quality(), s.shown);
    EXPECT_EQ(engine.Device().QualityLevel(), s.level);
    EXPECT_EQ(QualityKeys(), s.keys);
  }
  Menu().NewQualitySet(0);
  EXPECT_EQ(engine.Device().QualityLevel(), 1);
  EXPECT_EQ(QualityKeys(), "100/1");
  // The direct choice of low left the position at the 3 reached by the last arrow press.
  EXPECT_EQ(Menu().qualityCount, 3);

  // Cleared here so that the count covers the wrong choice alone. Unlike NewController,
  // NewQualitySet rejects the value before it clicks.
  store.ResetWriteCount();
  const unsigned clicks = Clicks();
  Menu().NewQualitySet(7);
  EXPECT_EQ(Clicks(), clicks) << "not even a click";
  EXPECT_EQ(store.WriteCount(), 0);
  EXPECT_EQ(engine.Device().QualityLevel(), 1);
  EXPECT_EQ(Quality(), 1);
}

// The panel's small buttons choose directly and bring the carousel along: after "LOW" its arrows
// point only up, and the next press from there is MEDIUM (with the bare direct choice the panel
// showed LOW with only a "<", and "<" then gave MEDIUM).
TEST_F(MainMenu, ThePanelsDirectChoicesMoveTheCarouselToTheChoice) {
  Open();
  OpenSettings();
  struct Case {
    const char* press;
    const char* prev;
    const char* next;
    int position;
    bool prevShown, nextShown;
  };
  // The order makes each press a real change: quality starts at 3 and goes 1, 2, 3, and steering
  // starts at 1 and goes 3, 2, 1.
  for (const Case& c : {Case{"Quality0", "QualityPrev", "QualityNext", 1, false, true},
                        Case{"Quality1", "QualityPrev", "QualityNext", 2, true, true},
                        Case{"Quality2", "QualityPrev", "QualityNext", 3, true, false},
                        Case{"Scheme2", "ControlPrev", "ControlNext", 3, true, false},
                        Case{"Scheme1", "ControlPrev", "ControlNext", 2, true, true},
                        Case{"Scheme0", "ControlPrev", "ControlNext", 1, false, true}}) {
    SCOPED_TRACE(c.press);
    ASSERT_TRUE(Press(c.press));
    // rfind with position 0 can match only at the start, so this is a prefix test that tells the
    // quality buttons from the scheme buttons.
    const bool quality = std::string(c.press).rfind("Quality", 0) == 0;
    EXPECT_EQ(quality ? Quality() : Scheme(), c.position);
    EXPECT_EQ(quality ? Menu().qualityCount : Menu().controlCount, c.position);
    EXPECT_EQ(Obj(c.prev).ActiveSelf(), c.prevShown);
    EXPECT_EQ(Obj(c.next).ActiveSelf(), c.nextShown);
  }
  // Low puts the position at 1, so next must give 2, which is medium and engine level 3.
  ASSERT_TRUE(Press("Quality0"));
  ASSERT_TRUE(Press("QualityNext"));
  EXPECT_EQ(Quality(), 2);
  EXPECT_EQ(engine.Device().QualityLevel(), 3);
  EXPECT_EQ(QualityKeys(), "010/2");
  ASSERT_TRUE(Press("Scheme2"));
  ASSERT_TRUE(Press("ControlPrev"));
  EXPECT_EQ(Scheme(), 2);
  EXPECT_EQ(SchemeKeys(), "010/2");
}

TEST_F(MainMenu, ThePanelsSlideInAndOutAndBackHidesThemAgain) {
  Open();
  ASSERT_TRUE(Press("PlayButton"));
  EXPECT_EQ(Menu().selectModePanel->LastPlayed(), "SelectModeRight");
  EXPECT_EQ(Menu().playButon->LastPlayed(), "PlayButtonDown");
  EXPECT_EQ(Menu().menuButtons->PlayCount(), 0) << "play leaves the menu buttons where they are";
  // One second is given for each slide; a panel counts as hidden only after its way out is
  // finished.
  Frames(60);
  EXPECT_TRUE(Shown("SelectModePanel"));
  EXPECT_FALSE(Shown("PlayButton"));
  ASSERT_TRUE(Press("ModeBackButton"));
  Frames(60);
  EXPECT_FALSE(Shown("SelectModePanel"));
  EXPECT_TRUE(Shown("PlayButton"));

  ASSERT_TRUE(Press("SettingsButton"));
  Frames(60);
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_FALSE(Shown("MenuButtons"));
  ASSERT_TRUE(Press("SettingsBackButton"));
  Frames(60);
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_TRUE(Shown("MenuButtons"));

  ASSERT_TRUE(Press("QuitButton"));
  Frames(60);
  EXPECT_TRUE(Shown("QuitPanel"));
  ASSERT_TRUE(Press("QuitNoButton"));
  Frames(60);
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_TRUE(Shown("MenuButtons"));
  // Refusing must not request the quit. The panel is then called up a second time, which also
  // shows that it works again after a refusal.
  EXPECT_FALSE(engine.Device().QuitRequested());
  ASSERT_TRUE(Press("QuitButton"));
  Frames(60);
  ASSERT_TRUE(Press("QuitYesButton"));
  EXPECT_TRUE(engine.Device().QuitRequested());
}

// garagebol chooses the route. While it is false both modes go to the garage first; once it is
// true, career goes on to the level selection. The store button itself leaves it true.
TEST_F(MainMenu, TheFiveRoutesOfTheModeChoice) {
  struct Route {
    const char* what;
    bool garagebol;
    const char* press;
    const char* scene;
    bool garagebolAfter;
    bool parking;
    const char* mode;
  };
  const Route routes[] = {
      {"career, first time", false, "CareerButton", "Garage_F", false, false, "CareerRide"},
      {"career after the store", true, "CareerButton", "LevelSelection", false, false, "CareerRide"},
      {"free ride, first time", false, "FreeRideButton", "Garage_F", false, false, "FreeRide"},
      // The menu sets Parking; the garage, opening on its parking list, clears both flags at its start.
      {"free ride after the store", true, "FreeRideButton", "Garage_F", false, false, "FreeRide"},
      {"store button", false, "StoreButton", "Garage_F", true, false, ""},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.what);
    // These flags are static and survive a scene change, so without the reset a case would start
    // with what the previous one left.
    CarryOverFlags::ResetToLaunchValues();
    MenuManager::garagebol = r.garagebol;
    Open();
    // The store button is on the menu itself, while the two mode buttons need the mode panel to
    // slide in first.
    if (std::string(r.press) != "StoreButton") {
      Menu().OnPlayClick();
      Frames(30);
    }
    ASSERT_TRUE(Press(r.press));
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_TRUE(engine.RunUntil([&] { return Scene() != SceneNames::kMainMenu; }, 5));
    EXPECT_EQ(Scene(), r.scene);
    EXPECT_EQ(MenuManager::garagebol, r.garagebolAfter);
    EXPECT_EQ(MenuManager::Parking, r.parking);
    EXPECT_EQ(MenuManager::modeName, r.mode);
  }
}

// The flag is used up at the start: it must read false afterwards, so that a later start of the
// menu opens normally.
TEST_F(MainMenu, BackFromTheGarageOpensOnTheModeSelection) {
  StoreManager::GaragetoMenu = true;
  Open();
  EXPECT_TRUE(engine::DebugLog::Contains("NexttoBAck"));
  EXPECT_TRUE(Shown("SelectModePanel"));
  EXPECT_FALSE(Shown("QuitButton"));
  EXPECT_TRUE(Shown("ModeBackQuitButton"));
  EXPECT_FALSE(StoreManager::GaragetoMenu);
}

TEST_F(MainMenu, TheTimeScaleIsOneWheneverTheMenuStarts) {
  // A level may leave time nearly stopped. The menu has to restore it, or its slides and timed
  // notices would hardly advance.
  engine.SetTimeScale(0.001f);
  Open();
  EXPECT_FLOAT_EQ(engine.TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.Device().ListenerVolume(), 1.0f);
}

TEST_F(MainMenu, PromotionLinksOpenOnlyTargetsZeroAndOne) {
  Open();
  // Two known targets replace the configured ones, so the opened list shows which index was used
  // and in what order: 1 from the button, then 0 from the call.
  Menu().promotionLinks = {"https://a.example/0", "https://a.example/1"};
  const unsigned clicks = Clicks();
  Menu().GamepromoLinks(2);
  Menu().GamepromoLinks(-1);
  EXPECT_TRUE(engine.Device().OpenedUrls().empty());
  ASSERT_TRUE(Press("Promo1"));
  Menu().GamepromoLinks(0);
  EXPECT_EQ(engine.Device().OpenedUrls(),
            (std::vector<std::string>{"https://a.example/1", "https://a.example/0"}));
  EXPECT_EQ(Clicks(), clicks) << "the promotions play no click";
  ASSERT_TRUE(Press("RateUsButton"));
  EXPECT_EQ(engine.Device().OpenedUrls().back(), Menu().rateUsLink);
  EXPECT_FALSE(Menu().rateUsLink.empty()) << "read from the menu configuration";
}

TEST_F(MainMenu, ShareCopiesToTheClipboardAndTellsThePlayerForAWhile) {
  std::string copied;
  // The copy function keeps the text and reports success, which is why the notice has to be the
  // kCopied one.
  platform::ClipboardShareSheet sheet([&](const std::string& t) {
    copied = t;
    return true;
  });
  engine.Provide<platform::ShareSheet>(&sheet);
  Open();
  ASSERT_TRUE(Press("ShareButton"));
  EXPECT_EQ(copied, "Bus Route\n\nGAME LINK HERE + DESCRIPTION");
  EXPECT_TRUE(Shown("ShareNotice"));
  EXPECT_EQ(Obj("ShareNotice").GetComponent<engine::Text>()->Value(), platform::ClipboardShareSheet::kCopied);
  // The notice's seconds at 60 frames each, plus two frames so that rounding can't leave it just
  // short of its end.
  Frames(static_cast<int>(Share::kNoticeSeconds * 60) + 2);
  EXPECT_FALSE(Shown("ShareNotice"));
}

TEST_F(MainMenu, TheSplashMovesOnToTheMenuAfterThreeSecondsWithoutABar) {
  engine.LoadSceneNow(SceneNames::kSplash);
  EXPECT_EQ(engine.Find("LoadingPanel"), nullptr);
  // 179 frames are about 2.98 seconds, the last moment at which the splash must still be there.
  Frames(179);
  EXPECT_EQ(Scene(), SceneNames::kSplash);
  EXPECT_TRUE(engine.RunUntil([&] { return Scene() == SceneNames::kMainMenu; }, 2));
  EXPECT_NEAR(engine.Clock().GameTime(), 3.0, 0.05);
}

// What the player sets in the menu is what the next level plays with.
TEST_F(MainMenu, TheNextLevelPlaysWithTheSettingsChosenInTheMenu) {
  struct Case {
    const char* what;
    // Unused places are nullptr and are skipped below, so the defaults case presses nothing at
    // all.
    const char* presses[3];
    bool music;
    bool clicks;
    bool wheel, tilt;
  };
  const Case cases[] = {
      {"defaults", {nullptr, nullptr, nullptr}, true, true, true, false},
      {"music off, tilt", {"MusicOn", "Scheme1", nullptr}, false, true, false, true},
      {"sound off, buttons", {"SoundOn", "Scheme2", nullptr}, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning empties the store in place. The engine was given its address in the fixture, so it
    // sees the fresh contents without being told.
    store = platform::MemoryPreferenceStore();
    Open();
    OpenSettings();
    for (const char* p : c.presses) {
      if (p == nullptr) continue;
      ASSERT_TRUE(Press(p)) << p;
    }
    // The level number is a static that the level scene picks up, so it is set before the load.
    CityLevels::WithinCityLoadLevel = 1;
    engine.LoadSceneNow(SceneNames::kWithinCity);
    Frames(1);
    auto* music = Obj("CityUI").FindDescendant("Music")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(music->IsPlaying(), c.music);
    auto* click = Obj("AudioSources").GetComponent<engine::AudioSource>();
    // Only growth across the pause press counts, since the source may have played before it. With
    // sound off the count must stand still.
    const unsigned before = click->PlayCount();
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_EQ(click->PlayCount() > before, c.clicks);
    auto* car = engine.FindComponent<engine::VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->SteeringWheelInput(), c.wheel);
    EXPECT_EQ(car->TiltInput(), c.tilt);
  }
}

// Each settings row's direct choices mark the one in force, however it was chosen: the stored
// settings, an arrow or a direct press (the row once left a player to read it off the carousel).
TEST_F(MainMenu, TheDirectChoicesMarkTheChoiceInForce) {
  Open();
  OpenSettings();
  // Which of a row's three direct choices is marked, 0..2 (-1: none or several).
  auto marked = [&](const char* row) {
    int shown = -1, count = 0;
    for (int i = 0; i < 3; ++i) {
      // The mark must be visible on screen and not merely switched on, which is why the settings
      // panel is opened first.
      engine::SceneObject* mark = Obj(row + std::to_string(i)).FindChild("Chosen");
      if (mark != nullptr && mark->ActiveInHierarchy()) {
        shown = i;
        ++count;
      }
    }
    return count == 1 ? shown : -1;
  };
  EXPECT_EQ(marked("Quality"), 2) << "the first start's HIGH";
  EXPECT_EQ(marked("Scheme"), 0) << "the first start's wheel";
  struct Step {
    const char* what;
    void (*act)(MenuManager&);
    int quality, scheme;
  } steps[] = {
      {"quality arrow back", [](MenuManager& m) { m.QualityPrevClick(); }, 1, 0},
      {"direct LOW", [](MenuManager& m) { m.NewQualitySet(0); }, 0, 0},
      {"direct TILT", [](MenuManager& m) { m.NewController(1); }, 0, 1},
      {"steering arrow on", [](MenuManager& m) { m.ControlNextClick(); }, 0, 1},
  };
  // The steps build on each other. The last one moves the steering position from 1 to 2, which is
  // tilt and already in force, so the mark stays.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(Menu());
    Frames(1);
    EXPECT_EQ(marked("Quality"), s.quality);
    EXPECT_EQ(marked("Scheme"), s.scheme);
    // Marks count from 0 and displays from 1, hence the + 1; -1 for no single mark becomes 0,
    // which is no display.
    EXPECT_EQ(marked("Quality") + 1, Quality()) << "the mark and the carousel agree";
    EXPECT_EQ(marked("Scheme") + 1, Scheme());
  }
}
