// Starts Xvfb on a display it picks itself, runs `busroute --render-demo` to save a screenshot,
// and checks the picture: not one flat colour, sky and ground differ, HUD texts stand out from
// their background. Usage: screenshot_check <busroute> <out.png>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

constexpr int kSkip = 77;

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
bool StartXvfb(const std::string& xvfb, pid_t& pid, std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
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

// Runs the demo with a time limit; returns its exit code, or -1 when it had to be killed.
int RunDemo(const std::string& busroute, const std::string& display, const std::string& png) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Under the sanitizer build the system GL driver and D-Bus leave allocations behind when SDL
    // unloads them at exit; their stacks point into unloaded modules and cannot be suppressed by
    // name, so leak checking is off for this one process. Every other check stays on, and the
    // app's own logic is leak-checked by app_tests.
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string asan = (old != nullptr ? std::string(old) + ":" : std::string()) + "detect_leaks=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    execl(busroute.c_str(), "busroute", "--render-demo", "--frames", "12", "--no-vsync", "--frame-time",
          "--screenshot", png.c_str(), static_cast<char*>(nullptr));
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
};

int Distance(const unsigned char* a, int r, int g, int b) {
  return std::abs(a[0] - r) + std::abs(a[1] - g) + std::abs(a[2] - b);
}

int failures = 0;
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

void CheckImage(const Image& img, const std::string& regionsPath) {
  std::set<unsigned> colours;
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      const unsigned char* p = img.At(x, y);
      colours.insert(static_cast<unsigned>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  Check(colours.size() > 500, "picture has many colours (" + std::to_string(colours.size()) + ")");

  std::ifstream regions(regionsPath);
  Check(static_cast<bool>(regions), "regions file " + regionsPath + " exists");
  std::string kind;
  const unsigned char* sky = nullptr;
  const unsigned char* ground = nullptr;
  int texts = 0;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < img.width && y < img.height; };
  while (regions >> kind) {
    if (kind == "sky" || kind == "ground") {
      int x = 0, y = 0;
      regions >> x >> y;
      Check(inside(x, y), kind + " sample point inside the picture");
      if (inside(x, y)) (kind == "sky" ? sky : ground) = img.At(x, y);
    } else if (kind == "text") {
      std::string name;
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0, g = 0, b = 0;
      regions >> name >> x0 >> y0 >> x1 >> y1 >> r >> g >> b;
      ++texts;
      const bool box = inside(x0, y0) && inside(x1 - 1, y1 - 1) && x1 - x0 > 10 && y1 - y0 > 10;
      Check(box, "text " + name + " has a box inside the picture");
      if (!box) continue;
      int ink = 0, background = 0, total = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const int d = Distance(img.At(x, y), r, g, b);
          ink += d < 90 ? 1 : 0;
          background += d > 240 ? 1 : 0;
          ++total;
        }
      }
      Check(ink * 100 > total * 5,
            "text " + name + " shows its colour (" + std::to_string(ink * 100 / total) + "%)");
      Check(background * 100 > total * 20, "text " + name + " stands on a different background (" +
                                               std::to_string(background * 100 / total) + "%)");
    }
  }
  Check(sky != nullptr && ground != nullptr, "sky and ground sample points given");
  if (sky != nullptr && ground != nullptr) {
    Check(Distance(sky, ground[0], ground[1], ground[2]) > 90, "sky and ground differ");
    Check(sky[2] > sky[0] && sky[2] > sky[1], "sky is blue");
  }
  Check(texts >= 2, "at least two HUD texts checked");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshot_check <busroute> <out.png>\n");
    return 2;
  }
  const std::string busroute = argv[1];
  const std::string png = argv[2];
  const std::string xvfb = FindInPath("Xvfb");
  if (xvfb.empty()) {
    std::printf("screenshot_check: skipped, Xvfb is not installed (apt-get install xvfb)\n");
    return kSkip;
  }
  pid_t server = -1;
  std::string display;
  if (!StartXvfb(xvfb, server, display)) {
    std::fprintf(stderr, "screenshot_check: Xvfb (%s) is installed but did not start\n", xvfb.c_str());
    if (server > 0) kill(server, SIGTERM);
    return 1;
  }
  std::printf("Xvfb on %s\n", display.c_str());
  std::filesystem::remove(png);
  const int code = RunDemo(busroute, display, png);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  Check(code == 0, "busroute --render-demo exited with 0 (got " + std::to_string(code) + ")");
  if (code != 0) return 1;

  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &img.width, &img.height, &channels, 3);
  Check(data != nullptr, "screenshot " + png + " loads");
  if (data == nullptr) return 1;
  img.rgb.assign(data, data + static_cast<std::size_t>(img.width * img.height * 3));
  stbi_image_free(data);
  Check(img.width == 1280 && img.height == 720, "screenshot is 1280x720");
  CheckImage(img, png + ".regions");
  return failures == 0 ? 0 : 1;
}
