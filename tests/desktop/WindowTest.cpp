// The game window end to end: volley runs under a virtual X server (Mesa's software OpenGL) and
// its pictures are checked by measurement, not against golden images.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
int matchingIn(const Picture& p, int x0, int y0, int x1, int y1, glm::vec3 color);
int matching(const Picture& p, int cx, int cy, int r, glm::vec3 color) {
  return matchingIn(p, cx - r, cy - r, cx + r, cy + r, color);
}

// Pixels in the rectangle [x0, x1) × [y0, y1) whose hue matches `color`.
int matchingIn(const Picture& p, int x0, int y0, int x1, int y1, glm::vec3 color) {
  const glm::vec3 want = color / (color.r + color.g + color.b);
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
      const glm::vec3 c = p.at(x, y);
      const float sum = c.r + c.g + c.b;
      if (sum > 0.3f && glm::length(c / sum - want) < 0.05f) ++n;
    }
  return n;
}

// The spread of the green channel over the picture: a picture of one flat colour has none.
float greenSpread(const Picture& p) {
  float lo = 1.0f, hi = 0.0f;
  for (int y = 0; y < p.height; y += 4)
    for (int x = 0; x < p.width; x += 4) {
      lo = std::min(lo, p.at(x, y).g);
      hi = std::max(hi, p.at(x, y).g);
    }
  return hi - lo;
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
  const std::string shot = (dir_ / "match-8-fighters.png").string();
  // Frame 400: the match runs and the player is up (by frame 700 of this seed it has died once and
  // the second-life popup covers it).
  const Outcome r = runWindowed("watch --mode io --bots 7 --seed 3 --frames 400 --screenshot " + shot);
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

TEST_F(WindowTest, ADisplayThatGoesAwaySaysSoSavesAndEndsWithItsOwnCode) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  const fs::path data = dir_ / "display-lost";
  fs::remove_all(data);
  fs::create_directories(data);
  // An X server of its own (it picks a free display), the game on it until its match runs, then
  // the server ends under it.
  const std::string d = data.string();
  const Outcome r = runShell(
      "cd '" + d +
      "' && (Xvfb -displayfd 3 -screen 0 1280x720x24 3>display.txt >/dev/null 2>&1 & echo $! >xvfb.pid); "
      "for i in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done; " +
      Env + "DISPLAY=:$(cat display.txt) " + VOLLEY_TEST_BINARY + " watch --mode io --seed 3 --data-dir '" + d +
      "' >game.log 2>&1 & game=$!; "
      "for i in $(seq 900); do grep -q 'joined to room' game.log && break; sleep 0.1; done; "
      "kill $(cat xvfb.pid); wait $game; echo \"exit $?\"; cat game.log");
  EXPECT_NE(r.output.find("exit 3"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the display went away"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(data / "debug_symbols")) << "the profile was written before the end";
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsCleanly) {
  const Outcome r =
      runWindowed("watch --mode io --seed 3 --frames 2 --screenshot " + (dir_ / "no/such/folder/x.png").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("could not be written"), std::string::npos) << r.output;
}

// The pictures of the window's tour (tests/desktop/window_tour.cmake runs the tour and then
// these, naming the folder); skipped in the ordinary run.
class WindowTourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("VOLLEY_TOUR_SHOTS");
    if (!dir) GTEST_SKIP() << "run by the window.tour test, after the tour";
    dir_ = dir;
  }
  Picture picture(const char* name) {
    Picture p;
    EXPECT_TRUE(load((dir_ / name).string(), p)) << name;
    EXPECT_EQ(p.width, 1280) << name;
    EXPECT_EQ(p.height, 720) << name;
    return p;
  }
  fs::path dir_;
};

constexpr glm::vec3 CoinGold(0.98f, 0.76f, 0.18f);

TEST_F(WindowTourTest, TheLobbyAndTheResultsShowTheirCurrencyIcons) {
  const Picture lobby = picture("lobby.png");
  EXPECT_GT(greenSpread(lobby), 0.3f);
  EXPECT_GT(matchingIn(lobby, 640, 0, 1280, 120, CoinGold), 400) << "the coin on the currency bar";
  const Picture results = picture("results.png");
  EXPECT_GT(greenSpread(results), 0.3f);
  EXPECT_GT(matchingIn(results, 640, 240, 760, 520, CoinGold), 400) << "the coins beside the rewards";
}

TEST_F(WindowTourTest, TheSettingsInJapaneseInkTheirTitle) {
  const Picture settings = picture("settings-ja.png");
  // The title "設定" in the accent colour: two dense glyphs, many more pixels than a fallback mark.
  EXPECT_GT(matchingIn(settings, 540, 100, 740, 160, glm::vec3(1.0f, 0.72f, 0.1f)), 250);
}

TEST_F(WindowTourTest, TheMatchShowsThePlayerInItsSkinUnderItsHealthBar) {
  std::ifstream log(dir_ / "tour.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  std::smatch m;
  const std::regex line(
      R"(match\.png \(frame \d+, 1280x720, \d+ draw calls; player at (\d+),(\d+) colour ([0-9.]+),([0-9.]+),([0-9.]+))");
  ASSERT_TRUE(std::regex_search(text, m, line)) << "the player was on screen in the match picture:\n" << text;
  const int px = std::stoi(m[1]), py = std::stoi(m[2]);
  const glm::vec3 skin(std::stof(m[3]), std::stof(m[4]), std::stof(m[5]));
  const Picture match = picture("match.png");
  EXPECT_GT(greenSpread(match), 0.3f);
  EXPECT_GE(matching(match, px, py, 30, skin), 25) << "skin-coloured pixels around the player";
  // The player's label: its health bar in the friendly green just above the fighter.
  EXPECT_GT(matchingIn(match, px - 110, py - 75, px + 110, py - 5, glm::vec3(163, 253, 37) / 255.0f), 1000);
}

}  // namespace
