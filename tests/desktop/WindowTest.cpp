// The game window end to end: volley runs under a virtual X server (Mesa's software OpenGL) and
// its pictures are checked by measurement, not against golden images.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <stb_image.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;
};

Outcome runShell(const std::string& cmd) {
  Outcome r;
  FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Mesa and the X libraries keep caches to the end of the process: not our leaks.
const std::string Env = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ";

// Parallel tests each start their own X server: the search for a free display number starts at
// one of the process's own, so two servers do not race for the same number.
Outcome runWindowed(const std::string& args) {
  const std::string server = std::to_string(100 + getpid() % 800);
  return runShell(Env + "xvfb-run -a -n " + server + " -s '-screen 0 1280x720x24' " + VOLLEY_TEST_BINARY + " " + args);
}

bool haveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  glm::vec3 at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

bool load(const std::string& path, Picture& p) {
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return false;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return true;
}

// Pixels in the box of half size `r` around (cx, cy) whose hue matches `color` (lighting changes
// brightness, not the mix of red, green and blue).
int matching(const Picture& p, int cx, int cy, int r, glm::vec3 color) {
  const glm::vec3 want = color / (color.r + color.g + color.b);
  int n = 0;
  for (int y = std::max(0, cy - r); y < std::min(p.height, cy + r); ++y)
    for (int x = std::max(0, cx - r); x < std::min(p.width, cx + r); ++x) {
      const glm::vec3 c = p.at(x, y);
      const float sum = c.r + c.g + c.b;
      if (sum > 0.3f && glm::length(c / sum - want) < 0.05f) ++n;
    }
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed: the window tests need a virtual display";
    dir_ = fs::current_path() / "window-shots";
    fs::create_directories(dir_);
  }
  fs::path dir_;
};

TEST_F(WindowTest, AWatchedMatchShowsThePlayerInItsSkinColoursOnAClearScreen) {
  const std::string shot = (dir_ / "match-io.png").string();
  // Frame 400: the match runs and the player is up (by frame 700 of this seed it has died once and
  // the second-life popup covers it).
  const Outcome r = runWindowed("watch --mode io --seed 3 --frames 400 --screenshot " + shot);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::smatch m;
  const std::regex line(R"(player at (\d+),(\d+) colour ([0-9.]+),([0-9.]+),([0-9.]+))");
  ASSERT_TRUE(std::regex_search(r.output, m, line)) << "the match was running with the player on screen:\n" << r.output;
  const int px = std::stoi(m[1]), py = std::stoi(m[2]);
  const glm::vec3 skin(std::stof(m[3]), std::stof(m[4]), std::stof(m[5]));

  Picture p;
  ASSERT_TRUE(load(shot, p));
  EXPECT_EQ(p.width, 1280);
  EXPECT_EQ(p.height, 720);
  // Not one flat colour, and nowhere pure black.
  glm::vec3 lo(1.0f), hi(0.0f);
  int black = 0;
  for (int y = 0; y < p.height; y += 4)
    for (int x = 0; x < p.width; x += 4) {
      const glm::vec3 c = p.at(x, y);
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
      if (c.r + c.g + c.b < 0.03f) ++black;
    }
  EXPECT_GT(hi.g - lo.g, 0.3f);
  EXPECT_EQ(black, 0);
  // The skin's colour is at the player and is not what the whole screen is made of.
  const int near = matching(p, px, py, 30, skin);
  EXPECT_GE(near, 25) << "skin-coloured pixels around the player at " << px << "," << py;
  EXPECT_LT(matching(p, 100, 100, 30, skin), near / 2) << "a corner of the map is not skin-coloured";
}

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
  const Outcome r = runShell(Env + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " +
                             std::string(VOLLEY_TEST_BINARY) + " --data-dir " + dir_.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsCleanly) {
  const Outcome r =
      runWindowed("watch --mode io --seed 3 --frames 2 --screenshot " + (dir_ / "no/such/folder/x.png").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("could not be written"), std::string::npos) << r.output;
}

}  // namespace
