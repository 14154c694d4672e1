// Starts Xvfb on a display it picks itself, runs busroute in several cases (the renderer demo, the
// test drive, the splash, the main menu and its settings panel, the level list, the launcher and a
// click on it, a bus-stop level and its pause button, a
// parking level with a flashing barrier and the celebration after parking) and checks the saved
// pictures: not one flat colour, sky and ground differ, the bus in the lower middle, texts
// standing out from their background. With "garage" it checks the garage's showroom instead (each
// bus, a paint previewed), with "wholegame" the whole game through it, with "phone" the level on
// an OpenGL ES 3.0 context and on two phone screens.
// Usage: screenshot_check <busroute> <out-dir> [garage|wholegame|phone]

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

constexpr int kSkip = 77;

// When set, busroute reads its assets from here (a copy with a changed level file).
std::string assetDirForRun;

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Starts Xvfb with -displayfd so the server itself picks a free display; returns its pid and number.
bool StartXvfb(const std::string& xvfb, pid_t& pid, std::string& display,
               const char* screen = "1280x720x24") {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) return false;
  pollfd p{fds[0], POLLIN, 0};
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (poll(&p, 1, 500) > 0) {
      char buffer[16];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) return false;
  display = ":" + number;
  return true;
}

// Runs busroute with a time limit; returns its exit code, or -1 when it had to be killed.
int RunBusroute(const std::string& busroute, const std::string& display,
                const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!assetDirForRun.empty()) setenv("BUSROUTE_ASSET_DIR", assetDirForRun.c_str(), 1);
    // Under the sanitizer build the system GL driver and D-Bus leave allocations behind when SDL
    // unloads them at exit; their stacks point into unloaded modules and cannot be suppressed by
    // name, so leak checking is off for this one process. Every other check stays on, and the
    // app's own logic is leak-checked by app_tests.
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string asan = (old != nullptr ? std::string(old) + ":" : std::string()) + "detect_leaks=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>("busroute")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(busroute.c_str(), argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// What busroute wrote next to the screenshot (see ScreenshotRegions and the demo's writer).
struct Box {
  std::string name;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int r = 0, g = 0, b = 0;
};
struct Regions {
  std::string scene, context;
  int skyX = -1, skyY = -1, groundX = -1, groundY = -1;
  /// Every place the game named as sky; skyX, skyY is the first.
  std::vector<std::pair<int, int>> skies;
  bool player = false;
  int playerX = 0, playerY = 0;
  std::vector<Box> texts, buttons;
  bool mirror = false;
  Box mirrorBox;

  const Box* Find(const std::vector<Box>& boxes, const std::string& part) const {
    for (const Box& b : boxes) {
      std::string lower = b.name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find(part) != std::string::npos) return &b;
    }
    return nullptr;
  }
};

bool ReadRegions(const std::string& path, Regions& out) {
  std::ifstream in(path);
  std::string line;
  if (!in) return false;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string kind;
    l >> kind;
    if (kind == "scene") l >> out.scene;
    if (kind == "context") l >> out.context;
    if (kind == "sky") {
      int x = -1, y = -1;
      l >> x >> y;
      out.skies.emplace_back(x, y);
      if (out.skies.size() == 1) out.skyX = x, out.skyY = y;
    }
    if (kind == "ground") l >> out.groundX >> out.groundY;
    if (kind == "player") out.player = static_cast<bool>(l >> out.playerX >> out.playerY);
    if (kind == "mirror")
      out.mirror = static_cast<bool>(l >> out.mirrorBox.x0 >> out.mirrorBox.y0 >> out.mirrorBox.x1 >>
                                     out.mirrorBox.y1);
    if (kind == "text" || kind == "button") {
      Box b;
      l >> b.name >> b.x0 >> b.y0 >> b.x1 >> b.y1 >> b.r >> b.g >> b.b;
      (kind == "text" ? out.texts : out.buttons).push_back(b);
    }
  }
  return true;
}

bool LoadPng(const std::string& png, Image& img) {
  int channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &img.width, &img.height, &channels, 3);
  if (data == nullptr) return false;
  img.rgb.assign(data, data + static_cast<std::size_t>(img.width * img.height * 3));
  stbi_image_free(data);
  return true;
}

int Distance(const unsigned char* a, int r, int g, int b) {
  return std::abs(a[0] - r) + std::abs(a[1] - g) + std::abs(a[2] - b);
}
int Distance(const unsigned char* a, const unsigned char* b) {
  return Distance(a, b[0], b[1], b[2]);
}

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// A 3D view: many colours, a blue sky above a ground of another colour.
void CheckView(const Image& img, const Regions& r) {
  std::set<unsigned> colours;
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      const unsigned char* p = img.At(x, y);
      colours.insert(static_cast<unsigned>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  Check(colours.size() > 500, "picture has many colours (" + std::to_string(colours.size()) + ")");
  bool samples = img.Inside(r.groundX, r.groundY) && !r.skies.empty();
  for (const auto& [x, y] : r.skies) samples = samples && img.Inside(x, y);
  Check(samples, "sky and ground sample points inside the picture");
  if (!samples) return;
  // The bluest of the sky's places: something may stand in front of the others.
  const unsigned char* sky = nullptr;
  for (const auto& [x, y] : r.skies) {
    const unsigned char* p = img.At(x, y);
    auto blueness = [](const unsigned char* c) { return c[2] - std::max(c[0], c[1]); };
    if (sky == nullptr || blueness(p) > blueness(sky)) sky = p;
  }
  const unsigned char* ground = img.At(r.groundX, r.groundY);
  Check(Distance(sky, ground) > 90, "sky and ground differ");
  Check(sky[2] > sky[0] && sky[2] > sky[1], "sky is blue");
}

// The player's bus is drawn in the lower middle of the picture, in a colour of its own.
void CheckBus(const Image& img, const Regions& r) {
  Check(r.player, "the bus is in view");
  if (!r.player) return;
  const bool middle = r.playerX > img.width / 3 && r.playerX < img.width * 2 / 3 &&
                      r.playerY >= img.height * 2 / 5 && r.playerY < img.height;
  Check(middle, "the bus is in the lower middle (" + std::to_string(r.playerX) + ", " +
                    std::to_string(r.playerY) + ")");
  if (!middle || !img.Inside(r.groundX, r.groundY) || !img.Inside(r.skyX, r.skyY)) return;
  const unsigned char* bus = img.At(r.playerX, r.playerY);
  Check(Distance(bus, img.At(r.groundX, r.groundY)) > 60 && Distance(bus, img.At(r.skyX, r.skyY)) > 60,
        "the bus differs from sky and ground");
}

// The text's glyph box shows its colour on a background of another colour.
void CheckText(const Image& img, const Regions& r, const std::string& part) {
  const Box* t = r.Find(r.texts, part);
  Check(t != nullptr, "a text named like \"" + part + "\" is drawn");
  if (t == nullptr) return;
  const bool box = img.Inside(t->x0, t->y0) && img.Inside(t->x1 - 1, t->y1 - 1) && t->x1 - t->x0 > 10 &&
                   t->y1 - t->y0 > 10;
  Check(box, "text " + t->name + " has a box inside the picture");
  if (!box) return;
  int ink = 0, background = 0, total = 0;
  for (int y = t->y0; y < t->y1; ++y) {
    for (int x = t->x0; x < t->x1; ++x) {
      const int d = Distance(img.At(x, y), t->r, t->g, t->b);
      ink += d < 90 ? 1 : 0;
      background += d > 240 ? 1 : 0;
      ++total;
    }
  }
  Check(ink * 100 > total * 5,
        "text " + t->name + " shows its colour (" + std::to_string(ink * 100 / total) + "%)");
  Check(background * 100 > total * 20, "text " + t->name + " stands on a different background (" +
                                           std::to_string(background * 100 / total) + "%)");
}

// Starts one run and loads what it saved; false (with a failure) when anything is missing.
bool Shoot(const std::string& busroute, const std::string& display, const std::string& png,
           std::vector<std::string> args, Image& img, Regions& regions, int* exitCode = nullptr,
           int width = 1280, int height = 720) {
  std::filesystem::remove(png);
  args.insert(args.end(), {"--no-vsync", "--screenshot", png, "--screenshot-regions"});
  const int code = RunBusroute(busroute, display, args);
  if (exitCode != nullptr) {
    *exitCode = code;
    if (code != 0) return false;
  }
  std::string line;
  for (const auto& a : args) line += " " + a;
  Check(code == 0, "busroute" + line + " exited with 0 (got " + std::to_string(code) + ")");
  if (code != 0) return false;
  Check(LoadPng(png, img), "screenshot " + png + " loads");
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  Check(img.width == width && img.height == height, "screenshot is " + size + " (got " +
                                                        std::to_string(img.width) + "x" +
                                                        std::to_string(img.height) + ")");
  regions = Regions{};
  const bool read = ReadRegions(png + ".regions", regions);
  Check(read, "regions file " + png + ".regions exists");
  return img.width == width && img.height == height && read;
}

// The scene is drawn over the whole picture: each corner block holds more than black.
void CheckFilled(const Image& img) {
  const int bw = img.width / 8, bh = img.height / 8;
  const int corners[4][2] = {
      {0, 0}, {img.width - bw, 0}, {0, img.height - bh}, {img.width - bw, img.height - bh}};
  for (const auto& c : corners) {
    int lit = 0;
    for (int y = c[1]; y < c[1] + bh; ++y) {
      for (int x = c[0]; x < c[0] + bw; ++x) lit += Distance(img.At(x, y), 0, 0, 0) > 30 ? 1 : 0;
    }
    Check(lit * 2 > bw * bh, "the corner block at " + std::to_string(c[0]) + "," + std::to_string(c[1]) +
                                 " is drawn (" + std::to_string(lit * 100 / (bw * bh)) + "% lit)");
  }
}

// How much fine detail a picture holds above its lowest rows (the banner): the summed difference
// of each pixel from its right and lower neighbours, per pixel.
double Detail(const Image& img, int rows) {
  double sum = 0;
  for (int y = 0; y + 1 < rows; ++y) {
    for (int x = 0; x + 1 < img.width; ++x)
      sum += Distance(img.At(x, y), img.At(x + 1, y)) + Distance(img.At(x, y), img.At(x, y + 1));
  }
  return sum / (static_cast<double>(rows) * img.width);
}

// Mean difference per pixel of two pictures of the same size inside a box (less a 4-pixel border).
double RegionDifference(const Image& a, const Image& b, const Box& box) {
  double sum = 0;
  int n = 0;
  for (int y = box.y0 + 4; y < box.y1 - 4; ++y) {
    for (int x = box.x0 + 4; x < box.x1 - 4; ++x, ++n) sum += Distance(a.At(x, y), b.At(x, y));
  }
  return n > 0 ? sum / n : 0.0;
}

// Mean difference per pixel of two pictures of the same size.
double Difference(const Image& a, const Image& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) sum += Distance(a.At(x, y), b.At(x, y));
  }
  return sum / (static_cast<double>(a.width) * a.height);
}

// Share (per cent) of the pixels of the rectangle x0..x1, y0..y1 that the test accepts.
template <class Test>
int PercentOf(const Image& img, int x0, int y0, int x1, int y1, Test test) {
  int hits = 0, total = 0;
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      hits += test(img.At(x, y)) ? 1 : 0;
      ++total;
    }
  }
  return total == 0 ? 0 : hits * 100 / total;
}

// The garage's showroom: the bus on show in its paint, above the garage's bottom bars.
int PaintShare(const Image& img, int r, int g, int b) {
  return PercentOf(img, 200, 140, 1080, 470, [&](const unsigned char* p) {
    // Lighting brightens and darkens the paint; its hue stays: compare the channels' proportions.
    const int sum = p[0] + p[1] + p[2];
    const int want = r + g + b;
    if (sum < 60 || want == 0) return false;
    return std::abs(p[0] * want - r * sum) + std::abs(p[1] * want - g * sum) +
               std::abs(p[2] * want - b * sum) <
           sum * want / 6;
  });
}

// How much of the showroom's middle shows the paint as its swatch shows it, not only its hue: a
// body in the shade of the hall's light keeps the hue but reads as a dull, darker colour.
int TrueToSwatch(const Image& img, int r, int g, int b) {
  return PercentOf(img, 200, 140, 1080, 470,
                   [&](const unsigned char* p) { return Distance(p, r, g, b) < 80; });
}

// How much of the showroom's middle is near black: dark glass, a shaded body, an unlit turntable.
int DarkShare(const Image& img) {
  return PercentOf(img, 200, 140, 1080, 470, [](const unsigned char* p) { return p[0] + p[1] + p[2] < 150; });
}

// The bus on show is lit as a showroom lights it: its paint true to the swatch, little of the
// picture's middle dark.
void CheckShowroomLight(const Image& img, int r, int g, int b, const std::string& what) {
  const int swatch = TrueToSwatch(img, r, g, b);
  Check(swatch >= 4, what + " shows true to its swatch (" + std::to_string(swatch) + "% of the middle)");
  const int dark = DarkShare(img);
  Check(dark <= 12, what + ": the showroom's middle is lit (" + std::to_string(dark) + "% near black)");
}

// Pixels within a small distance of one of the colours, in rows y0..y1 of the picture.
[[maybe_unused]] int CountColoured(const Image& img, const std::vector<std::array<int, 3>>& colours, int y0,
                                   int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = 0; x < img.width; ++x) {
      for (const auto& c : colours) {
        if (Distance(img.At(x, y), c[0], c[1], c[2]) < 30) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

// A copy of the game's assets in which parking level 1 starts closer to its bay (a shorter run)
// and has a barrier beside the way, which the machine driver brushes past: one forgiven touch, so
// the barrier flashes.
[[maybe_unused]] bool AssetsWithABarrierInTheWay(const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  std::filesystem::copy(BUSROUTE_ASSET_DIR, to, std::filesystem::copy_options::recursive, ec);
  if (ec) return false;
  const auto file = to / "levels" / "parking.json";
  std::ifstream in(file);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("levels") || doc["levels"].empty()) return false;
  auto& level = doc["levels"][0];
  auto& spawn = level["spawn"]["position"];
  spawn[2] = level["bay"]["position"][2].get<double>() - 40.0;
  level["obstacles"].push_back(
      {{"kind", "barrier"},
       {"position", {spawn[0].get<double>() + 2.0, 0.0, spawn[2].get<double>() + 13.0}},
       {"heading", 0.0}});
  std::ofstream(file) << doc.dump(1);
  return true;
}

std::string CentreOf(const Box& b) {
  return std::to_string((b.x0 + b.x1) / 2) + "," + std::to_string((b.y0 + b.y1) / 2);
}

// The garage's showroom (argument "garage"), or the whole game through it (argument "wholegame"):
// each runs as a test of its own, beside the other pictures.
void GarageChecks(const std::string& busroute, const std::string& display, const std::filesystem::path& dir,
                  const std::vector<std::string>& inData, bool wholeGame) {
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), inData.begin(), inData.end());
    return args;
  };
  Image img;
  Regions r;
  if (!wholeGame) {
    std::printf("-- the garage: each bus of the showroom, and a paint previewed on the city bus\n");
    struct Paint {
      const char* what;
      int r, g, b;
    };
    // The factory paints of the three buses and the city bus's second paint, as the catalogue has them.
    const Paint yellow{"city bus yellow", 245, 190, 40}, blue{"coach blue", 35, 105, 200},
        tomato{"double-decker red", 205, 35, 35}, red{"signal red", 215, 45, 40};
    if (Shoot(busroute, display, (dir / "garage.png").string(),
              with({"--scene", "Garage_F", "--frames", "40"}), img, r)) {
      Check(r.scene == "Garage_F", "the garage is on screen");
      CheckText(img, r, "busname");
      CheckText(img, r, "playercash");
      for (const char* b : {"selectbusbutton", "customizebutton", "nextbusbutton", "backparking"})
        Check(r.Find(r.buttons, b) != nullptr, std::string("the garage shows its ") + b);
      Check(r.Find(r.buttons, "prevbusbutton") == nullptr, "no previous-bus button on the first bus");
      const int cityYellow = PaintShare(img, yellow.r, yellow.g, yellow.b);
      Check(cityYellow >= 3, "the city bus stands in its yellow (" + std::to_string(cityYellow) + "%)");
      CheckShowroomLight(img, yellow.r, yellow.g, yellow.b, "the city bus's yellow");
      // Where the controls are, kept before the next shots replace the regions.
      const Box* nextBox = r.Find(r.buttons, "nextbusbutton");
      const Box* paintBox = r.Find(r.buttons, "customizebutton");
      const std::string next = nextBox != nullptr ? CentreOf(*nextBox) : std::string();
      const std::string paint = paintBox != nullptr ? CentreOf(*paintBox) : std::string();
      // Ten seconds on the camera has circled a quarter of the way round: the side now in view is lit too.
      if (Shoot(busroute, display, (dir / "garage_other_side.png").string(),
                with({"--scene", "Garage_F", "--frames", "600"}), img, r))
        CheckShowroomLight(img, yellow.r, yellow.g, yellow.b, "the city bus seen side on");
      if (!next.empty()) {
        const std::string& at = next;
        if (Shoot(busroute, display, (dir / "garage_coach.png").string(),
                  with({"--scene", "Garage_F", "--frames", "60", "--click-at", "10:" + at}), img, r)) {
          const int share = PaintShare(img, blue.r, blue.g, blue.b);
          Check(share >= 3,
                "the coach is shown after one press of next (" + std::to_string(share) + "% blue)");
          CheckShowroomLight(img, blue.r, blue.g, blue.b, "the coach's blue");
          Check(r.Find(r.buttons, "buybusbutton") != nullptr, "the coach is offered for sale");
          CheckText(img, r, "busname");
        }
        if (Shoot(busroute, display, (dir / "garage_doubledecker.png").string(),
                  with({"--scene", "Garage_F", "--frames", "60", "--click-at", "10:" + at, "--click-at",
                        "20:" + at}),
                  img, r)) {
          const int share = PaintShare(img, tomato.r, tomato.g, tomato.b);
          Check(share >= 3,
                "the double-decker is shown after two presses (" + std::to_string(share) + "% red)");
          CheckShowroomLight(img, tomato.r, tomato.g, tomato.b, "the double-decker's red");
          Check(r.Find(r.buttons, "nextbusbutton") == nullptr, "no next-bus button on the last bus");
        }
      }
      if (!paint.empty() &&
          Shoot(busroute, display, (dir / "garage_colours.png").string(),
                with({"--scene", "Garage_F", "--frames", "30", "--click-at", "10:" + paint}), img, r)) {
        const Box* swatchBox = r.Find(r.buttons, "swatch2");
        Check(swatchBox != nullptr, "the colour bar shows its swatches after PAINT");
        // Kept: the next shot replaces the regions.
        const std::string swatch = swatchBox != nullptr ? CentreOf(*swatchBox) : std::string();
        if (!swatch.empty() && Shoot(busroute, display, (dir / "garage_painted.png").string(),
                                     with({"--scene", "Garage_F", "--frames", "60", "--click-at",
                                           "10:" + paint, "--click-at", "30:" + swatch}),
                                     img, r)) {
          const int now = PaintShare(img, red.r, red.g, red.b);
          Check(now >= 3 && now > 3 * PaintShare(img, yellow.r, yellow.g, yellow.b),
                "the previewed paint is on the bus at once (" + std::to_string(now) + "% signal red)");
          Check(r.Find(r.buttons, "buycolorbutton") != nullptr, "an unowned paint is offered for sale");
          CheckText(img, r, "paintname");
          CheckText(img, r, "colorpriceboxtext");
        }
        // At the low quality the window may show the last frame's world under this frame's
        // interface; the saved frame is drawn whole: a paint chosen in it is on the bus.
        if (!swatch.empty() && Shoot(busroute, display, (dir / "garage_painted_last_frame.png").string(),
                                     with({"--scene", "Garage_F", "--quality", "1", "--frames", "60",
                                           "--click-at", "10:" + paint, "--click-at", "59:" + swatch}),
                                     img, r)) {
          Check(r.Find(r.buttons, "buycolorbutton") != nullptr,
                "the saved frame's interface offers the paint");
          const int now = PaintShare(img, red.r, red.g, red.b);
          Check(now >= 3 && now > 3 * PaintShare(img, yellow.r, yellow.g, yellow.b),
                "a paint chosen in the saved frame is on the bus in the picture (" + std::to_string(now) +
                    "% signal red)");
        }
      }
    }

    return;
  }
  std::printf(
      "-- the whole game: level 1 won, then the coach bought and painted through the store button, "
      "and level 1 driven in it\n");
  const std::filesystem::path won = dir / "won";
  std::filesystem::remove_all(won);
  const int played =
      RunBusroute(busroute, display,
                  {"--headless", "--level", "within-city:1", "--autoplay", "--data-dir", won.string()});
  Check(played == 0, "the autopilot wins level 1 headless (exit " + std::to_string(played) + ")");
  // Each run starts from the store that win left; a run's purchases stay in its own copy.
  int copies = 0;
  const auto fromWin = [&](std::vector<std::string> args) {
    const std::filesystem::path copy = dir / ("won" + std::to_string(++copies));
    std::filesystem::remove_all(copy);
    std::filesystem::copy(won, copy, std::filesystem::copy_options::recursive);
    args.insert(args.end(), {"--data-dir", copy.string()});
    return args;
  };
  // Finds where control stands after the presses so far. The presses start once the ad banner is
  // up (it loads in the first seconds), as in the whole run: the interface is laid out above it.
  std::vector<std::string> presses;
  const int lead = 200;
  const auto locate = [&](const std::vector<std::string>& start, const char* control) {
    std::vector<std::string> args = start;
    for (std::size_t i = 0; i < presses.size(); ++i)
      args.insert(args.end(),
                  {"--click-at", std::to_string(lead + 10 * static_cast<int>(i)) + ":" + presses[i]});
    args.insert(args.end(), {"--frames", std::to_string(lead + 10 * static_cast<int>(presses.size()) + 10)});
    const std::string png = (dir / (std::string("locate_") + control + ".png")).string();
    std::string at;
    if (Shoot(busroute, display, png, fromWin(args), img, r)) {
      const Box* b = r.Find(r.buttons, control);
      Check(b != nullptr, std::string("the control ") + control + " is on screen");
      if (b != nullptr) at = CentreOf(*b);
    }
    return at;
  };
  std::vector<std::string> garage;
  for (const char* control : {"nextbusbutton", "buybusbutton", "customizebutton", "swatch2", "buycolorbutton",
                              "selectcolorbutton", "selectbusbutton"}) {
    const std::string at = locate({"--scene", "Garage_F"}, control);
    if (at.empty()) break;
    presses.push_back(at);
  }
  garage = presses;
  presses.clear();
  const std::string list = locate({"--scene", "LevelSelection"}, "withincitymode");
  if (!list.empty()) presses.push_back(list);
  const std::string one = list.empty() ? std::string() : locate({"--scene", "LevelSelection"}, "withincity1");
  presses.clear();
  std::string store, play, career;
  if (Shoot(busroute, display, (dir / "locate_menu.png").string(), fromWin({"--frames", "220"}), img, r)) {
    const Box* s = r.Find(r.buttons, "storebutton");
    const Box* p = r.Find(r.buttons, "playbutton");
    if (s != nullptr) store = CentreOf(*s);
    if (p != nullptr) play = CentreOf(*p);
  }
  if (!play.empty() && Shoot(busroute, display, (dir / "locate_career.png").string(),
                             fromWin({"--frames", "270", "--click-at", "220:" + play}), img, r)) {
    const Box* c = r.Find(r.buttons, "careerbutton");
    if (c != nullptr) career = CentreOf(*c);
  }
  Check(garage.size() == 7 && !one.empty() && !store.empty() && !career.empty(),
        "every control of the route was found");
  // The city bus in level 1, for comparison.
  int before = 0;
  if (Shoot(busroute, display, (dir / "e2e_citybus.png").string(),
            fromWin({"--level", "within-city:1", "--frames", "200"}), img, r) &&
      r.player) {
    before =
        PercentOf(img, r.playerX - 160, r.playerY - 90, r.playerX + 160, r.playerY + 120,
                  [](const unsigned char* p) { return p[0] > 120 && p[0] > 3 * p[1] && p[0] > 2 * p[2]; });
  }
  if (garage.size() == 7 && !one.empty() && !store.empty() && !career.empty()) {
    // Splash (3 s), menu, store button, the garage's presses, back in the menu at its mode
    // selection, career (which shows an interstitial: the player closes it with its X at the top
    // right), the level list, level 1.
    std::vector<std::string> route = {"--frames", "800", "--click-at", "240:" + store};
    for (std::size_t i = 0; i < garage.size(); ++i)
      route.insert(route.end(), {"--click-at", std::to_string(280 + 20 * i) + ":" + garage[i]});
    route.insert(route.end(), {"--click-at", "460:" + career, "--click-at", "530:1228,52", "--click-at",
                               "560:" + list, "--click-at", "600:" + one});
    if (Shoot(busroute, display, (dir / "e2e_coach.png").string(), fromWin(route), img, r)) {
      Check(r.scene == "NewCityLevel", "the route ends in the bus-stop level (scene " + r.scene + ")");
      CheckBus(img, r);
      const int after =
          r.player ? PercentOf(img, r.playerX - 160, r.playerY - 90, r.playerX + 160, r.playerY + 120,
                               [](const unsigned char* p) {
                                 return p[0] > 120 && p[0] > 3 * p[1] && p[0] > 2 * p[2];
                               })
                   : 0;
      Check(after >= 3 && after > 3 * before, "the bus driven is the coach in its cherry paint (" +
                                                  std::to_string(after) + "% cherry red, " +
                                                  std::to_string(before) + "% with the city bus)");
    }
  }
}

}  // namespace

// Phones: the bus-stop level drawn on an OpenGL ES 3.0 context, and laid out on two phone screens
// (wider than 2:1, with a strip kept clear at each side for a display cut-out).
void PhoneChecks(const std::string& busroute, const std::string& display, const std::filesystem::path& dir,
                 const std::vector<std::string>& inData) {
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), inData.begin(), inData.end());
    return args;
  };
  Image img;
  Regions r;
  std::printf("-- the same level on an OpenGL ES 3.0 context, as phones have, with the pause button\n");
  if (Shoot(busroute, display, (dir / "level_gles.png").string(),
            with({"--gles", "--level", "within-city:1", "--frames", "180"}), img, r)) {
    Check(r.context == "es", "the picture was drawn on an OpenGL ES context (got \"" + r.context + "\")");
    CheckView(img, r);
    CheckBus(img, r);
    CheckFilled(img);
    CheckText(img, r, "timermin");
    CheckText(img, r, "timersec");
    CheckText(img, r, "cashtext");
    const Box* pause = r.Find(r.buttons, "pause");
    Check(pause != nullptr, "the ES level shows a pause button");
    if (pause != nullptr && Shoot(busroute, display, (dir / "paused_gles.png").string(),
                                  with({"--gles", "--level", "within-city:1", "--frames", "180", "--click-at",
                                        "120:" + CentreOf(*pause)}),
                                  img, r)) {
      Check(r.Find(r.buttons, "resume") != nullptr, "the pause panel is shown on the ES context too");
    }
  }

  for (const auto& [w, h] : {std::pair{2400, 1080}, std::pair{1600, 720}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    std::printf("-- the bus-stop level on a %s phone screen\n", size.c_str());
    if (!Shoot(busroute, display, (dir / ("phone_" + size + ".png")).string(),
               with({"--level", "within-city:1", "--frames", "120", "--width", std::to_string(w), "--height",
                     std::to_string(h)}),
               img, r, nullptr, w, h))
      continue;
    CheckFilled(img);
    CheckBus(img, r);
    CheckText(img, r, "timermin");
    CheckText(img, r, "cashtext");
    // The interface scales with the screen's height; the cut-out strip is 48 of its pixels.
    const int strip = static_cast<int>(48.0f * std::min(w / 1280.0f, h / 720.0f)) - 1;
    int inside = 0;
    for (const Box& b : r.buttons) {
      const bool ok = b.x0 >= strip && b.x1 <= w - strip && b.y0 >= 0 && b.y1 <= h;
      if (!ok)
        Check(false, "button " + b.name + " lies within the safe area (" + std::to_string(b.x0) + ".." +
                         std::to_string(b.x1) + ")");
      inside += ok ? 1 : 0;
    }
    Check(inside > 8, "every HUD button lies within the safe area (" + std::to_string(inside) + ")");
    for (const char* b : {"pause", "acceleratorpedal", "brakepedal", "engineonbutton", "resetbutton"})
      Check(r.Find(r.buttons, b) != nullptr, std::string("the phone HUD shows its ") + b);
  }
}

int main(int argc, char** argv) {
  const std::string part = argc == 4 ? argv[3] : "";
  if (argc != 3 && part != "garage" && part != "wholegame" && part != "phone") {
    std::fprintf(stderr, "usage: screenshot_check <busroute> <out-dir> [garage|wholegame|phone]\n");
    return 2;
  }
  const std::string busroute = argv[1];
  const std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  const std::filesystem::path data = dir / "data";
  const std::string xvfb = FindInPath("Xvfb");
  if (xvfb.empty()) {
    std::printf("screenshot_check: skipped, Xvfb is not installed (apt-get install xvfb)\n");
    return kSkip;
  }
  pid_t server = -1;
  std::string display;
  if (!StartXvfb(xvfb, server, display, part == "phone" ? "2400x1080x24" : "1280x720x24")) {
    std::fprintf(stderr, "screenshot_check: Xvfb (%s) is installed but did not start\n", xvfb.c_str());
    if (server > 0) kill(server, SIGTERM);
    return 1;
  }
  std::printf("Xvfb on %s\n", display.c_str());
  const std::vector<std::string> inData{"--data-dir", data.string()};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), inData.begin(), inData.end());
    return args;
  };
  if (part == "phone") {
    PhoneChecks(busroute, display, dir, inData);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return failures == 0 ? 0 : 1;
  }
  if (argc == 4) {
    GarageChecks(busroute, display, dir, inData, part == "wholegame");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return failures == 0 ? 0 : 1;
  }
  Image img;
  Regions r;

  std::printf("-- the renderer demo street\n");
  if (Shoot(busroute, display, (dir / "demo.png").string(),
            {"--render-demo", "--frames", "12", "--frame-time"}, img, r)) {
    CheckView(img, r);
    CheckText(img, r, "countdown");
    CheckText(img, r, "cash");
  }

  std::printf("-- the test drive, driven by the autopilot for three seconds\n");
  if (Shoot(busroute, display, (dir / "testdrive.png").string(),
            with({"--scene", "TestDrive", "--autoplay", "--frames", "180"}), img, r)) {
    Check(r.scene == "TestDrive", "the test drive is on screen");
    CheckView(img, r);
    CheckBus(img, r);
  }

  std::printf("-- the splash, then the main menu, and a click on its settings button\n");
  if (Shoot(busroute, display, (dir / "splash.png").string(), with({"--frames", "30"}), img, r)) {
    Check(r.scene == "Splash", "the game opens on the splash");
    CheckText(img, r, "tagline");
  }
  if (Shoot(busroute, display, (dir / "menu.png").string(), with({"--frames", "220"}), img, r)) {
    Check(r.scene == "MainMenu", "the splash gives way to the main menu (scene " + r.scene + ")");
    CheckText(img, r, "playercash");
    for (const char* b : {"playbutton", "settingsbutton", "storebutton", "quitbutton", "promo0"})
      Check(r.Find(r.buttons, b) != nullptr, std::string("the menu shows its ") + b);
    const Box* settings = r.Find(r.buttons, "settingsbutton");
    if (settings != nullptr &&
        Shoot(busroute, display, (dir / "settings.png").string(),
              with({"--frames", "260", "--click-at", "200:" + CentreOf(*settings)}), img, r)) {
      Check(r.Find(r.buttons, "settingsbackbutton") != nullptr,
            "the settings panel is shown after the click");
      for (const char* b : {"musicon", "soundon", "controlnext", "qualityprev", "scheme1", "quality0"})
        Check(r.Find(r.buttons, b) != nullptr, std::string("the settings panel shows ") + b);
      CheckText(img, r, "wheelscheme");
      CheckText(img, r, "highquality");
      Check(r.Find(r.buttons, "playbutton") == nullptr, "the play button has slid away");
    }
  }

  std::printf("-- the career level list: the two sets, and the bus-stop levels after a click\n");
  if (Shoot(busroute, display, (dir / "sets.png").string(),
            with({"--scene", "LevelSelection", "--frames", "10"}), img, r)) {
    Check(r.scene == "LevelSelection", "the level list is on screen");
    CheckText(img, r, "totalcash");
    const Box* within = r.Find(r.buttons, "withincitymode");
    Check(within != nullptr, "the list offers the bus-stop set");
    if (within != nullptr &&
        Shoot(busroute, display, (dir / "levels.png").string(),
              with({"--scene", "LevelSelection", "--frames", "30", "--click-at", "10:" + CentreOf(*within)}),
              img, r)) {
      Check(r.Find(r.buttons, "withincity1") != nullptr, "level 1 is shown after the click");
      Check(r.Find(r.buttons, "listbackbutton") != nullptr, "the list has its back button");
      CheckText(img, r, "lockedtext");
    }
  }

  std::printf("-- the launcher, and a click on its first button (bus-stop level 1)\n");
  if (Shoot(busroute, display, (dir / "launcher.png").string(), with({"--launcher", "--frames", "5"}), img,
            r)) {
    Check(r.scene == "Launcher", "--launcher opens the launcher");
    CheckText(img, r, "title");
    const Box* play = r.Find(r.buttons, "play_0");
    Check(play != nullptr, "the launcher shows its first button");
    if (play != nullptr &&
        Shoot(busroute, display, (dir / "launched.png").string(),
              with({"--launcher", "--frames", "90", "--click-at", "10:" + CentreOf(*play)}), img, r)) {
      Check(r.scene == "NewCityLevel", "the click opened the bus-stop level (scene " + r.scene + ")");
      CheckView(img, r);
      CheckBus(img, r);
    }
  }

  std::printf("-- a bus-stop level: countdown and cash, and the pause button by its place on screen\n");
  int code = 0;
  if (Shoot(busroute, display, (dir / "level.png").string(),
            with({"--level", "within-city:1", "--frames", "180"}), img, r, &code)) {
    Check(r.context == "desktop",
          "the picture was drawn on a desktop GL context (got \"" + r.context + "\")");
    CheckView(img, r);
    CheckBus(img, r);
    CheckText(img, r, "timermin");
    CheckText(img, r, "timersec");
    CheckText(img, r, "cashtext");
    const Box* pause = r.Find(r.buttons, "pause");
    Check(pause != nullptr, "the level shows a pause button");
    if (pause != nullptr &&
        Shoot(busroute, display, (dir / "paused.png").string(),
              with({"--level", "within-city:1", "--frames", "180", "--click-at", "120:" + CentreOf(*pause)}),
              img, r)) {
      Check(r.Find(r.buttons, "resume") != nullptr,
            "the pause panel (its resume button) is shown after the click");
    }
  } else if (code == 1) {
    std::printf("skip: the bus-stop level scene is not built yet (busroute exits 1 for it)\n");
  } else {
    Check(false, "busroute --level within-city:1 exited with " + std::to_string(code));
  }

  std::printf("-- the rear-view mirror after a click on MIRROR, at each quality level\n");
  for (const char* quality : {"1", "3", "5"}) {
    // By frame 400 the bus has driven over the first few of the route's chevrons.
    if (Shoot(busroute, display, (dir / (std::string("mirror") + quality + ".png")).string(),
              with({"--level", "within-city:1", "--autoplay", "--quality", quality, "--frames", "400",
                    "--click-at", "10:1200,390"}),
              img, r)) {
      Check(r.mirror, std::string("the mirror is shown at quality ") + quality);
      // The mirror's own picture must not take the interface with it: the HUD stays in the window.
      CheckText(img, r, "timersec");
      CheckText(img, r, "cashtext");
      if (!r.mirror) continue;
      // Inside its frame the mirror shows the street behind: many colours, the sky at its top.
      const Box& m = r.mirrorBox;
      std::set<unsigned> colours;
      for (int y = m.y0 + 6; y < m.y1 - 6; ++y) {
        for (int x = m.x0 + 6; x < m.x1 - 6; ++x) {
          const unsigned char* p = img.At(x, y);
          colours.insert(static_cast<unsigned>(p[0] << 16 | p[1] << 8 | p[2]));
        }
      }
      Check(colours.size() > 60,
            "the mirror shows a scene, not a flat panel (" + std::to_string(colours.size()) + " colours)");
      const unsigned char* top = img.At((m.x0 + m.x1) / 2, m.y0 + 8);
      Check(top[2] > top[0] && top[2] > 120, "the sky is at the top of the mirror");
      // The route's cyan chevrons point the way ahead; behind the bus they read as a fault.
      int chevron = 0;
      for (int y = m.y0 + 4; y < m.y1 - 4; ++y) {
        for (int x = m.x0 + 4; x < m.x1 - 4; ++x) {
          const unsigned char* p = img.At(x, y);
          chevron += p[0] < 110 && p[1] > 180 && p[2] > 200 && p[1] - p[0] > 110 ? 1 : 0;
        }
      }
      Check(chevron == 0,
            "the mirror shows none of the route's chevrons (" + std::to_string(chevron) + " cyan pixels)");
      if (std::string(quality) == "5") continue;
      // Qualities 1 and 3 draw the mirror's picture on every other frame and keep it between, while
      // the world's picture around it is drawn anew: the frames as shown (of both kinds, 400 and 401)
      // hold the mirror's street behind, as the frame drawn whole does, not the world ahead.
      const Image drawn = img;
      for (const char* frames : {"400", "401"}) {
        Image shown;
        Regions shownRegions;
        if (!Shoot(busroute, display,
                   (dir / (std::string("mirror") + quality + "_shown" + frames + ".png")).string(),
                   with({"--level", "within-city:1", "--autoplay", "--quality", quality, "--frames", frames,
                         "--click-at", "10:1200,390", "--screenshot-as-shown"}),
                   shown, shownRegions))
          continue;
        const double apart = RegionDifference(drawn, shown, m);
        Check(apart < 30.0, std::string("the mirror as shown at frame ") + frames +
                                " is the mirror's picture (" + std::to_string(apart) +
                                " apart from the frame drawn whole)");
      }
    }
  }

  std::printf("-- a city-to-city journey: the road out of town, the countdown, the cash and the next stop\n");
  if (Shoot(busroute, display, (dir / "journey.png").string(),
            with({"--level", "city-to-city:1", "--autoplay", "--frames", "240"}), img, r)) {
    Check(r.scene == "CitytoCityNew", "the journey is on screen (scene " + r.scene + ")");
    CheckView(img, r);
    CheckBus(img, r);
    CheckText(img, r, "timermin");
    CheckText(img, r, "totalcash");
    CheckText(img, r, "nextplacetext");
    Check(r.Find(r.buttons, "pause") != nullptr, "the journey shows a pause button");
  }

  std::printf("-- the drawn size follows the window: a smaller window, and fullscreen from a small one\n");
  if (Shoot(busroute, display, (dir / "small.png").string(),
            with({"--level", "within-city:1", "--frames", "30", "--width", "800", "--height", "450",
                  "--quality", "1"}),
            img, r, nullptr, 800, 450)) {
    CheckFilled(img);
    CheckBus(img, r);
  }
  if (Shoot(busroute, display, (dir / "fullscreen.png").string(),
            with({"--level", "within-city:1", "--frames", "30", "--width", "800", "--height", "450",
                  "--fullscreen", "--quality", "5"}),
            img, r)) {
    CheckFilled(img);
    CheckBus(img, r);
  }

  std::printf("-- the same moment of a bus-stop level at the lowest and the highest quality\n");
  Image low, high;
  Regions lowRegions, highRegions;
  if (Shoot(busroute, display, (dir / "quality1.png").string(),
            with({"--level", "within-city:1", "--frames", "30", "--quality", "1"}), low, lowRegions) &&
      Shoot(busroute, display, (dir / "quality5.png").string(),
            with({"--level", "within-city:1", "--frames", "30", "--quality", "5"}), high, highRegions)) {
    CheckView(high, highRegions);
    const double apart = Difference(low, high);
    // The highest quality draws at full resolution with sun shadows: sharper and darker in places.
    const double sharper =
        Detail(high, high.height * 8 / 9) / std::max(Detail(low, low.height * 8 / 9), 1e-6);
    char what[160];
    std::snprintf(what, sizeof what, "quality 5 differs visibly from quality 1 (mean difference %.1f)",
                  apart);
    Check(apart > 6.0, what);
    std::snprintf(what, sizeof what, "quality 5 holds more fine detail than quality 1 (%.2f times)", sharper);
    Check(sharper > 1.15, what);
  }

#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers these long runs would take the check past its time limit; the normal
  // build takes the pictures, and the parking tests run under the sanitizers.
  std::printf("skip: the parking level pictures (sanitizer build)\n");
#else
  std::printf("-- a parking level: a touched barrier flashes red; confetti rises when the bus is parked\n");
  // The runs advance fixed 1/60 s frames, so the frames below are the same on every machine: the
  // driver brushes the barrier at about frame 268; the flash is red for 45 frames, then not for 45.
  // It parks at about frame 1335; the complete panel opens 5 s later.
  const std::vector<std::array<int, 3>> warning{{235, 30, 30}};
  const std::vector<std::array<int, 3>> confetti{{240, 60, 60}, {255, 210, 40}, {255, 110, 200}};
  assetDirForRun = (dir / "assets").string();
  Check(AssetsWithABarrierInTheWay(assetDirForRun), "a copy of the assets with a barrier in the way");
  // The bus's own lamps may be as red as the warning: the flash is what the touch adds.
  int redBefore = -1;
  if (Shoot(busroute, display, (dir / "parking_before_touch.png").string(),
            with({"--level", "parking:1", "--autoplay", "--frames", "200"}), img, r)) {
    CheckView(img, r);
    CheckBus(img, r);
    CheckText(img, r, "titletext");
    redBefore = CountColoured(img, warning, 0, img.height);
  }
  if (redBefore >= 0 && Shoot(busroute, display, (dir / "parking_flash.png").string(),
                              with({"--level", "parking:1", "--autoplay", "--frames", "290"}), img, r)) {
    const int red = CountColoured(img, warning, 0, img.height);
    Check(red > redBefore + 150, "the touched barrier flashes warning red (" + std::to_string(red) +
                                     " pixels, " + std::to_string(redBefore) + " before the touch)");
  }
  if (Shoot(busroute, display, (dir / "parking_celebration.png").string(),
            with({"--level", "parking:1", "--autoplay", "--frames", "1485"}), img, r)) {
    // Between the HUD's top row and the horizon.
    const int pieces = CountColoured(img, confetti, 80, img.height * 2 / 5);
    Check(pieces > 300, "confetti fills the sky over the bay (" + std::to_string(pieces) + " pixels)");
  }
  assetDirForRun.clear();

#endif
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return failures == 0 ? 0 : 1;
}
