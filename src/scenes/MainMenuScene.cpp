/*
 * Builds the splash screen and the main menu, and the backdrop that menu scenes share. BuildMenu
 * reads the menu configuration, creates the MenuManager on the canvas, then fills its pointer
 * fields as the widgets are made, so that it can reach them later. Buttons call back either
 * through an operation name or through a bound callback. The helpers at the top put together the
 * sliding windows, settings rows and promotion card; some of them write straight into the
 * manager's fields, so code that uses such a field has to come after the helper's call.
 */
#include "scenes/MainMenuScene.h"

#include <array>
#include <functional>
#include <iterator>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menu/ChoiceMarks.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Share.h"
#include "game/menu/SplashManager.h"
#include "scenes/AssetPaths.h"
#include "scenes/MenuConfig.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace menu_widgets;

namespace {

// Shared by the windows, the play button and the side buttons, so that they move in step when
// their clips are played together.
constexpr float kSlideSeconds = 0.35f;
// Far enough to leave the reference window entirely.
constexpr float kOffRight = 1000.0f;
// The left column of buttons ends 290 from the edge (centre 165, width 250), so this shift clears
// it.
constexpr float kOffLeft = -700.0f;
// On a 720-high reference the play button spans 400 to 500 from the foot; moved down by 520 its
// top ends at -20, just out of view.
constexpr float kOffDown = -520.0f;

// Returns the button so that calls can be chained. The operation is looked up by its text, so the
// compiler does not notice when a MenuManager operation is renamed and a literal here is not.
engine::Button& Bind(engine::Button& b, MenuManager& menu, const char* operation) {
  b.BindOperation(menu, operation);
  return b;
}

// A sliding window: laid out in place and hidden; "SelectModeRight" slides it in from the right,
// "SelectModeLeft" out again.
engine::Animation& SlidingWindow(SceneObject& window) {
  auto& a = window.AddComponent<engine::Animation>();
  // The two flags at the end say whether the clip shows the object when it starts and whether it
  // hides it when it is done. Each window uses the same two clip names, so a caller can play them
  // without knowing which window it has.
  AddSlide(a, "SelectModeRight", {kOffRight, 0}, {0, 0}, kSlideSeconds, true, false);
  AddSlide(a, "SelectModeLeft", {0, 0}, {kOffRight, 0}, kSlideSeconds, false, true);
  window.SetActive(false);
  return a;
}

// One settings row: its name on the left, its control on the right.
SceneObject& Row(SceneObject& body, const std::string& name, const std::string& title, float y,
                 float height = 84.0f) {
  // A rect is the lower-left anchor, the upper-right anchor, then the offset from each. Rows hang
  // from the top of the body: y = -88 with height 84 covers 88 to 172 below it.
  SceneObject& row = Element(body, name, {{0, 1}, {1, 1}, {24, y - height}, {-24, y}});
  Label(row, "Name", {{0, 0}, {0.32f, 1}, {0, 0}, {0, 0}}, title, 28.0f, colors::kPaper)
      .SetAlignment(engine::Text::Align::kLeft);
  return row;
}

// Two buttons share one place and one of them shows. Each is labelled with the present state and
// bound to the opposite operation, so "ON" carries turnOff. The row starts as ON; no stored
// setting is read here. Both fields are references into the MenuManager, filled by this call.
void Toggle(SceneObject& row, MenuManager& menu, const char* onName, const char* offName, const char* turnOff,
            const char* turnOn, SceneObject*& onField, SceneObject*& offField) {
  const Rect where = {{0.36f, 0.12f}, {0.72f, 0.88f}, {0, 0}, {0, 0}};
  onField = &Bind(ButtonAt(row, onName, where, "ON", colors::kGo), menu, turnOff).Object();
  offField = &Bind(ButtonAt(row, offName, where, "OFF", colors::kLocked), menu, turnOn).Object();
  offField->SetActive(false);
}

// prev arrow, three displays (one shown), next arrow, and three direct choices below, each a
// fingertip high (kChoiceHeight; the row is kCarouselRow high).
constexpr float kChoiceHeight = 40.0f;
// 40 for the choices and a gap of 8 leave 52 for the arrows and the display.
constexpr float kCarouselRow = 100.0f;
// Builds one settings carousel and stores its parts in the manager. `displays` holds the addresses
// of the manager's fields, because the objects they will point to are made in here. Index i means
// the same option in names, labels, displays and the number given to `choose`, so the three arrays
// must keep one order.
void Carousel(SceneObject& row, MenuManager& menu, const char* prefix, const char* prevOp, const char* nextOp,
              const std::array<const char*, 3>& names, const std::array<const char*, 3>& labels,
              const std::array<SceneObject**, 3>& displays, SceneObject*& prev, SceneObject*& next,
              const std::function<void(int)>& choose, const char* chooseName, const char* chooseOp) {
  const float top = kChoiceHeight + 8.0f;  // the arrows and the display above the choices
  prev = &Bind(ButtonAt(row, std::string(prefix) + "Prev", {{0.36f, 0}, {0.36f, 1}, {0, top}, {56, 0}}, "<",
                        colors::kButton, 34.0f),
               menu, prevOp)
              .Object();
  next = &Bind(ButtonAt(row, std::string(prefix) + "Next", {{1, 0}, {1, 1}, {-56, top}, {0, 0}}, ">",
                        colors::kButton, 34.0f),
               menu, nextOp)
              .Object();
  // The three displays lie over each other, 6 clear of the arrows on either side. All start
  // hidden: nothing here decides which option is in force.
  for (int i = 0; i < 3; ++i) {
    SceneObject& d = Panel(row, names[static_cast<std::size_t>(i)], {{0.36f, 0}, {1, 1}, {62, top}, {-62, 0}},
                           Color::Rgb(255, 255, 255, 0.12f));
    d.AddComponent<engine::Text>(labels[static_cast<std::size_t>(i)], 26.0f).SetBold(true);
    *displays[static_cast<std::size_t>(i)] = &d;
    d.SetActive(false);
  }
  // The direct choices; the one in force carries a yellow bar along its foot.
  auto& marks = row.AddComponent<ChoiceMarks>();
  // The choices divide the width right of the title, 0.36 to 1, into thirds: for i = 1 the anchors
  // are about 0.573 and 0.787. The inset of 3 on both sides leaves 6 between neighbours.
  for (int i = 0; i < 3; ++i) {
    const float x0 = static_cast<float>(i) / 3.0f;
    const std::string name = std::string(chooseName) + std::to_string(i);
    engine::Button& b = ButtonAt(
        row, name,
        {{0.36f + 0.64f * x0, 0}, {0.36f + 0.64f * (x0 + 1.0f / 3.0f), 0}, {3, 0}, {-3, kChoiceHeight}},
        labels[static_cast<std::size_t>(i)], colors::kQuiet, 18.0f);
    // `choose` makes the call; the text only names the binding.
    b.BindInt(choose, i, std::string("MenuManager.") + chooseOp);
    SceneObject& mark = Panel(b.Object(), "Chosen", {{0, 0}, {1, 0}, {0, 0}, {0, 6}}, colors::kButton);
    mark.SetActive(false);
    // Pairs display i with the bar of choice i. The display pointer is read here, so the loop that
    // fills it has to run first.
    marks.pairs.push_back({*displays[static_cast<std::size_t>(i)], &mark});
  }
}

// A taxi or a truck, side on, in the title bus's flat look: a few plain shapes beside a promotion
// button, so the two entries read as games and not as modes of this one.
void VehicleIcon(SceneObject& parent, bool taxi) {
  SceneObject& icon = Element(parent, "Icon", Centered({0.5f, 0.5f}, {56, 34}));
  const Color ink = colors::kInk;
  // The taxi's body, cabin, window and checks are inset from both sides of the icon, while the
  // truck's parts are measured from its left corner. Either would need new numbers if the icon's
  // 56 by 34 changed.
  if (taxi) {
    const Color body = Color::Rgb(250, 200, 40);
    Panel(icon, "Body", {{0, 0}, {1, 0}, {0, 7}, {0, 20}}, body);
    Panel(icon, "Cabin", {{0, 0}, {1, 0}, {12, 20}, {-14, 30}}, body);
    Panel(icon, "Window", {{0, 0}, {1, 0}, {15, 21}, {-17, 28}}, Color::Rgb(70, 110, 150));
    Panel(icon, "Sign", {{0.5f, 0}, {0.5f, 0}, {-6, 30}, {6, 34}}, Color::Rgb(255, 245, 200));
    Panel(icon, "Checks", {{0, 0}, {1, 0}, {4, 12}, {-4, 15}}, ink);
  } else {
    Panel(icon, "Box", {{0, 0}, {0, 0}, {0, 7}, {38, 32}}, Color::Rgb(235, 235, 240));
    Panel(icon, "Cab", {{0, 0}, {0, 0}, {40, 7}, {56, 24}}, Color::Rgb(220, 70, 60));
    Panel(icon, "Window", {{0, 0}, {0, 0}, {46, 16}, {54, 22}}, Color::Rgb(70, 110, 150));
  }
  // Both vehicles use the same wheels, at 10 to 20 and 42 to 52. Bodies start 7 above the foot and
  // wheels are 10 high, so they overlap by 3; made last, the wheels lie in front.
  for (float x : {10.0f, 42.0f}) {
    SceneObject& wheel = Panel(icon, "Wheel", {{0, 0}, {0, 0}, {x, 0}, {x + 10, 10}}, Color::Rgb(70, 72, 80));
    Panel(wheel, "Hub", Centered({0.5f, 0.5f}, {4, 4}), Color::Rgb(200, 202, 210));
  }
}

// Two other games, on a small framed card like the menu's windows: each opens its page.
void AlsoTry(SceneObject& buttons, MenuManager& menu, const MenuConfig& config) {
  // A child of the menu buttons, so the card slides away with them. The body, inset by 3, leaves
  // the card's own colour showing as a frame.
  SceneObject& card =
      Panel(buttons, "AlsoTry", Centered({1, 0.5f}, {262, 218}, {-165, 89}), colors::kPanelEdge);
  SceneObject& body = Panel(card, "Body", {{0, 0}, {1, 1}, {3, 3}, {-3, -3}}, colors::kPanel);
  Panel(body, "TitleBand", {{0, 1}, {1, 1}, {0, -40}, {0, 0}}, colors::kQuiet);
  Label(body, "Title", {{0, 1}, {1, 1}, {0, -40}, {0, 0}}, "ALSO TRY", 24.0f).SetBold(true);
  // The picture follows the position, not the name: entry 0 of the configured promotions is drawn
  // as the taxi and entry 1 as the truck, so their order in the file matters.
  for (int i = 0; i < 2; ++i) {
    const float y = -78.0f - 70.0f * static_cast<float>(i);
    VehicleIcon(Element(body, "Game" + std::to_string(i), Centered({0, 1}, {56, 40}, {38, y})), i == 0);
    // `menu` is itself a reference, so the callback reaches the component and not a local of this
    // function; it stays valid as long as the component lives.
    ButtonAt(body, "Promo" + std::to_string(i), Centered({1, 1}, {172, 58}, {-94, y}),
             config.promotions[static_cast<std::size_t>(i)].name, colors::kButton, 20.0f)
        .BindInt([&menu](int k) { menu.GamepromoLinks(k); }, i, "MenuManager.GamepromoLinks");
  }
  Label(body, "Note", {{0, 0}, {1, 0}, {0, 4}, {0, 30}}, "opens the game's page", 17.0f, colors::kPaper);
}

}  // namespace

// Call it once for a scene, before the canvas gets its visible widgets, so that those lie in
// front. Besides the returned element it creates the scene's camera, which carries the sky
// colours.
SceneObject& MainMenuScene::Backdrop(engine::Scene& scene, SceneObject& canvas) {
  auto& camera = scene.CreateObject("MenuCamera").AddComponent<engine::Camera>();
  camera.skyTop = Color::Rgb(28, 70, 140);
  camera.skyHorizon = Color::Rgb(250, 190, 120);
  SceneObject& back = Element(canvas, "Backdrop", Fill());
  // A skyline of towers in two depths, then the road the bus stands on. The towers repeat far
  // enough for the widest phone screens (2400 x 1080 lays out 1600 reference pixels across).
  constexpr float kWidest = 1700.0f;
  const float far[] = {120, 180, 90, 220, 150, 260, 110, 200, 170, 240, 130, 190, 100, 230, 160, 210};
  // Towers are 76 wide at steps of 84. Starting at -1 puts one at x = -104, beyond the left edge;
  // the last is i = 20 at x = 1660, which reaches past kWidest.
  for (int i = -1; static_cast<float>(i) * 84.0f - 20.0f < kWidest; ++i) {
    const float x = static_cast<float>(i) * 84.0f - 20.0f;
    // The + 1 makes the first tower use entry 0; after sixteen towers the heights start again.
    const float h = far[static_cast<std::size_t>(i + 1) % std::size(far)];
    Panel(back, "Far" + std::to_string(i), {{0, 0}, {0, 0}, {x, 150}, {x + 76, 150 + h + 60}},
          Color::Rgb(60, 70, 120, 0.75f));
  }
  const float nearHeights[] = {90, 140, 70, 170, 110, 60, 150, 100, 130, 80, 160, 95};
  // The nearer row is made second and so covers the far one. Its wider step and its twelve heights
  // keep the two rows from repeating together.
  for (int i = -1; static_cast<float>(i) * 112.0f - 30.0f < kWidest; ++i) {
    const float x = static_cast<float>(i) * 112.0f - 30.0f;
    const float h = nearHeights[static_cast<std::size_t>(i + 1) % std::size(nearHeights)];
    SceneObject& b = Panel(back, "Near" + std::to_string(i), {{0, 0}, {0, 0}, {x, 150}, {x + 96, 150 + h}},
                           Color::Rgb(34, 40, 78));
    // Lit windows.
    for (int w = 0; w < 3; ++w) {
      // A window is drawn only if it fits with 2 to spare above it. The third starts at 76 and
      // needs a height of 90, so a tower of 90 gets three, one of 70 two and one of 60 a single
      // window.
      const float wy = 20.0f + static_cast<float>(w) * 28.0f;
      if (wy + 14.0f > h) break;
      Panel(b, "Window" + std::to_string(w), {{0, 0}, {1, 0}, {14, wy}, {-14, wy + 12}},
            Color::Rgb(255, 214, 120, 0.7f));
    }
  }
  // The road runs on under the side strips a wide phone keeps clear for its cut-out, as the towers do.
  Panel(back, "Kerb", {{0, 0}, {1, 0}, {-UiBuild::kUnderSideStrips, 140}, {UiBuild::kUnderSideStrips, 152}},
        Color::Rgb(150, 150, 160));
  Panel(back, "Road", {{0, 0}, {1, 0}, {-UiBuild::kUnderSideStrips, 0}, {UiBuild::kUnderSideStrips, 140}},
        Color::Rgb(52, 54, 60));
  // The dashes run from 66 to 74, around the middle of the 140-high road, each 70 long with a gap
  // of 58.
  for (int i = -1; static_cast<float>(i) * 128.0f + 20.0f < kWidest; ++i) {
    const float x = static_cast<float>(i) * 128.0f + 20.0f;
    Panel(back, "Dash" + std::to_string(i), {{0, 0}, {0, 0}, {x, 66}, {x + 70, 74}},
          Color::Rgb(240, 240, 230));
  }
  return back;
}

// The splash has no buttons, and the SplashManager is given no pointers here; the rest is picture
// and text.
void MainMenuScene::BuildSplash(engine::Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiRect>();
  canvas.AddComponent<SplashManager>();
  Backdrop(scene, canvas);
  Panel(canvas, "TitleBus", Centered({0.5f, 0}, {600, 234}, {0, 250}), Color::White())
      .GetComponent<engine::Image>()
      ->SetPicture("TitleBus");
  Title(canvas, "Title", Centered({0.5f, 1}, {1000, 130}, {0, -150}), "BUS ROUTE", 120.0f);
  Label(canvas, "Tagline", Centered({0.5f, 1}, {1000, 50}, {0, -240}), "Drive the city. Mind the stops.",
        34.0f, colors::kPaper);
}

// The order matters: the MenuManager comes first because the steps after it store widgets in its
// fields or bind buttons to it.
void MainMenuScene::BuildMenu(engine::Scene& scene) {
  // A missing or broken file does not stop the menu: the configuration comes back with its
  // defaults and the links stay empty.
  const MenuConfig config = MenuConfig::Read(AssetPaths::Source(scene.GetEngine()), "menu.json");
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiRect>();
  auto& menu = canvas.AddComponent<MenuManager>();
  menu.moreGamesLink = config.moreGamesLink;
  menu.rateUsLink = config.rateUsLink;
  menu.privacyPolicyLink = config.privacyPolicyLink;
  menu.promotionLinks = {config.promotions[0].link, config.promotions[1].link};
  menu.audioManagerForSound = &canvas.AddComponent<engine::AudioSource>("Click");
  SceneObject& music = canvas.CreateChild("Music");
  menu.audioManagerForMusic = &music.AddComponent<engine::AudioSource>("MenuMusic", 0.6f, true);
  auto& share = canvas.AddComponent<Share>();
  share.subject = config.shareSubject;
  share.body = config.shareBody;

  Backdrop(scene, canvas);

  SceneObject& view = Element(canvas, "MenuPanel", Fill());
  menu.menuPanel = &view;
  Panel(view, "TitleBus", Centered({0.5f, 0}, {480, 188}, {0, 232}), Color::White())
      .GetComponent<engine::Image>()
      ->SetPicture("TitleBus");

  menu.PlayerCash = &CashPanel(view, "PlayerCash");

  engine::Button& play = Bind(
      ButtonAt(view, "PlayButton", Centered({0.5f, 0.5f}, {340, 100}, {0, 90}), "PLAY", colors::kGo, 52.0f),
      menu, "OnPlayClick");
  menu.playButon = &play.Object().AddComponent<engine::Animation>();
  // The clips mirror each other: "PlayButtonUp" starts where "PlayButtonDown" ends, so one undoes
  // the other. The side buttons' pair below works the same way.
  AddSlide(*menu.playButon, "PlayButtonDown", {0, 0}, {0, kOffDown}, kSlideSeconds, false, true);
  AddSlide(*menu.playButon, "PlayButtonUp", {0, kOffDown}, {0, 0}, kSlideSeconds, true, false);

  SceneObject& buttons = Element(view, "MenuButtons", Fill());
  menu.menuButtons = &buttons.AddComponent<engine::Animation>();
  AddSlide(*menu.menuButtons, "ButtonsSwipeLeft", {0, 0}, {kOffLeft, 0}, kSlideSeconds, false, true);
  AddSlide(*menu.menuButtons, "ButtonsSwipeRight", {kOffLeft, 0}, {0, 0}, kSlideSeconds, true, false);
  // The title goes with the buttons: the settings window is taller than the room under it, and a
  // title cut off by the window's top looked unfinished. The mode choice leaves both in place.
  Title(buttons, "Title", Centered({0.5f, 1}, {900, 110}, {0, -84}), "BUS ROUTE", 96.0f);
  // `y` counts from the middle of the left edge; steps of 70 leave 10 between buttons 60 high.
  const auto side = [&](const char* name, const char* label, float y) -> engine::Button& {
    return ButtonAt(buttons, name, Centered({0, 0.5f}, {250, 60}, {165, y}), label, colors::kButton, 28.0f);
  };
  Bind(side("SettingsButton", "SETTINGS", 150), menu, "OnSettingsClick");
  Bind(side("StoreButton", "GARAGE", 80), menu, "OnStoreClick");
  side("ShareButton", "SHARE", 10).BindOperation(share, "shareText");
  // Back on the main view means leaving: the quit buttons answer to Escape.
  engine::Button& quitButton = Bind(side("QuitButton", "QUIT", -60), menu, "OnQuitClick");
  quitButton.SetCancel(true);
  menu.MainMenuQuitBtn = &quitButton.Object();
  // Lies exactly over "QuitButton" and runs the same operation. It starts hidden, so that only one
  // of the two shows.
  engine::Button& modeBackQuit = Bind(side("ModeBackQuitButton", "QUIT", -60), menu, "OnQuitClick");
  modeBackQuit.SetCancel(true);
  menu.modeBackQuitBtn = &modeBackQuit.Object();
  menu.modeBackQuitBtn->SetActive(false);
  // The parameter named x is the vertical offset, as y is in `side`.
  const auto link = [&](const char* name, const char* label, float x) -> engine::Button& {
    return ButtonAt(buttons, name, Centered({0, 0.5f}, {250, 44}, {165, x}), label, colors::kQuiet, 20.0f);
  };
  Bind(link("MoreGamesButton", "MORE GAMES", -140), menu, "OnMoreGamesClick");
  Bind(link("RateUsButton", "RATE US", -190), menu, "OnRateUsClick");
  Bind(link("PrivacyButton", "PRIVACY POLICY", -240), menu, "OnPrivacyPolicyClick");
  AlsoTry(buttons, menu, config);

  // The mode choice.
  SceneObject& mode = Window(canvas, "SelectModePanel", Centered({0.5f, 0.5f}, {560, 430}, {0, -10}),
                             "CHOOSE A MODE", Color::Rgb(40, 110, 200));
  // Content goes into the body that Window returns, while sliding and hiding act on its parent, so
  // the whole window moves as one.
  SceneObject& modePanel = *mode.Parent();
  menu.selectModePanel = &SlidingWindow(modePanel);
  menu.ModeSelection = &modePanel;
  // `op` is the name of a MenuManager operation, bound by its text; `line` is the small print
  // along the card's foot.
  const auto card = [&](const char* name, const char* label, const char* line, float y, Color color,
                        const char* op) {
    engine::Button& b =
        Bind(ButtonAt(mode, name, Centered({0.5f, 1}, {480, 100}, {0, y}), label, color, 36.0f), menu, op);
    Label(b.Object(), "Line", {{0, 0}, {1, 0}, {0, 8}, {0, 34}}, line, 18.0f, colors::kInk);
  };
  card("CareerButton", "CAREER", "bus-stop and city-to-city levels", -145, colors::kGo, "OnCareerClick");
  card("FreeRideButton", "FREE RIDE", "twenty parking challenges", -260, colors::kButton, "OnFreeRideClick");
  Bind(ButtonAt(mode, "ModeBackButton", Centered({0.5f, 0}, {220, 54}, {0, 42}), "BACK", colors::kQuiet),
       menu, "ModeBackClick")
      .SetCancel(true);

  // Settings.
  SceneObject& settings = Window(canvas, "SettingsPanel", Centered({0.5f, 0.5f}, {700, 560}, {0, -20}),
                                 "SETTINGS", Color::Rgb(40, 110, 200));
  menu.settingsPanel = &SlidingWindow(*settings.Parent());
  Toggle(Row(settings, "MusicRow", "MUSIC", -88), menu, "MusicOn", "MusicOff", "MusicOFFclick",
         "MusicONclick", menu.musicON, menu.musicOFF);
  Toggle(Row(settings, "SoundRow", "SOUND", -178), menu, "SoundOn", "SoundOff", "SoundOFFclick",
         "SoundONclick", menu.soundON, menu.soundOFF);
  // Option numbers as ChooseScheme receives them: 0 wheel, 1 tilt, 2 buttons. The rows are placed
  // by hand: this one covers 262 to 362 below the top and the next starts at 370, so a taller row
  // means moving those under it.
  Carousel(
      Row(settings, "ControlRow", "STEERING", -262, kCarouselRow), menu, "Control", "ControlPrevClick",
      "ControlNextClick", {"WheelScheme", "TiltScheme", "ButtonsScheme"}, {"WHEEL", "TILT", "BUTTONS"},
      {&menu.steeringWheel, &menu.tilt, &menu.buttons}, menu.prevControlButton, menu.nextControlButton,
      [&menu](int k) { menu.ChooseScheme(k); }, "Scheme", "ChooseScheme");
  Carousel(
      Row(settings, "QualityRow", "GRAPHICS", -370, kCarouselRow), menu, "Quality", "QualityPrevClick",
      "QualityNextClick", {"LowQuality", "MediumQuality", "HighQuality"}, {"LOW", "MEDIUM", "HIGH"},
      {&menu.lowQuality, &menu.mediumQuality, &menu.highQuality}, menu.prevQualityButton,
      menu.nextQualityButton, [&menu](int k) { menu.ChooseQuality(k); }, "Quality", "ChooseQuality");
  // Hides the arrows that would lead past the first scheme and past the highest quality. This has
  // to follow the two Carousel calls, which set these pointers.
  menu.prevControlButton->SetActive(false);
  menu.nextQualityButton->SetActive(false);
  Bind(ButtonAt(settings, "SettingsBackButton", Centered({0.5f, 0}, {220, 54}, {0, 42}), "BACK",
                colors::kQuiet),
       menu, "SettingsBackClick")
      .SetCancel(true);

  // Quit.
  SceneObject& quit = Window(canvas, "QuitPanel", Centered({0.5f, 0.5f}, {520, 300}), "LEAVE THE GAME?",
                             Color::Rgb(200, 60, 50));
  menu.quitPanel = &SlidingWindow(*quit.Parent());
  Label(quit, "Question", Centered({0.5f, 0.5f}, {460, 40}, {0, 20}), "Your progress is saved.", 28.0f,
        colors::kPaper);
  Bind(ButtonAt(quit, "QuitYesButton", Centered({0.5f, 0}, {200, 64}, {-115, 60}), "YES",
                Color::Rgb(220, 80, 60)),
       menu, "OnQuitYesClick");
  // "No" asks for its ad and slides the panel away again, bringing the menu buttons back.
  engine::Button& no =
      ButtonAt(quit, "QuitNoButton", Centered({0.5f, 0}, {200, 64}, {115, 60}), "NO", colors::kGo);
  no.SetCancel(true);
  // Bound to a callback because one press does several things: the manager's own answer first,
  // then three clips together. The fields are read when the button is pressed, not when it is
  // bound, and an empty one is skipped.
  no.Bind(
      [&menu] {
        menu.OnQuitNoClick();
        if (menu.quitPanel != nullptr) menu.quitPanel->Play("SelectModeLeft");
        if (menu.menuButtons != nullptr) menu.menuButtons->Play("ButtonsSwipeRight");
        if (menu.playButon != nullptr) menu.playButon->Play("PlayButtonUp");
      },
      "MenuManager.OnQuitNoClick + slide the quit panel out");

  SceneObject& notice =
      Panel(canvas, "ShareNotice", Centered({0.5f, 1}, {760, 56}, {0, -170}), Color::Rgb(20, 30, 50, 0.9f));
  // The text is a component of the notice panel itself, so switching that one object shows or
  // hides both. It starts empty and hidden.
  share.notice = &notice.AddComponent<engine::Text>("", 26.0f, colors::kPaper);
  notice.SetActive(false);

  // Made last, so that it lies in front of the menu and its windows.
  const Loading loading = LoadingPanel(canvas);
  menu.loadingPanel = loading.panel;
  menu.loadingBar = loading.bar;
}
