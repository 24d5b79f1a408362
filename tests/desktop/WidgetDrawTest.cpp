// The widget tree in a real window (SDL's offscreen driver, Mesa's software OpenGL): what the
// picture shows, measured, and clicks and typing that reach the widgets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <stb_image.h>
#include <glm/vec3.hpp>

#include "platform/desktop/DesktopClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Widgets.h"

namespace volley::desktop {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  glm::vec3 at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

// The window is 1280 × 720: canvas units are 2/3 of a pixel, y counted from the bottom.
constexpr float Scale = 720.0f / 1080.0f;
int px(float canvasX) { return static_cast<int>(canvasX * Scale); }
int py(float canvasY) { return static_cast<int>(720.0f - canvasY * Scale); }

class WidgetDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Input::Reset();  // the input is the process's: no finger of an earlier case stays down
    dir_ = fs::temp_directory_path() / ("volley-widgets-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    engine_ = std::make_unique<engine::Engine>();
    root_ = &engine_->createObject("UI");
    root_->addComponent<engine::Canvas>();
    root_->addComponent<engine::RectTransform>();
    // A dark panel over the left half, holding an orange button with a white label.
    GameObject& panel = child(*root_, "panel", {0.0f, 0.0f}, {0.5f, 1.0f});
    panel.addComponent<engine::Image>().sprite = "panel";
    panel.getComponent<engine::Image>()->color = {0.12f, 0.16f, 0.3f, 1.0f};
    button_ = &child(panel, "ok", {0.2f, 0.1f}, {0.8f, 0.3f});
    button_->addComponent<engine::Image>().sprite = "button";
    button_->getComponent<engine::Image>()->color = {1.0f, 0.6f, 0.1f, 1.0f};
    button_->addComponent<engine::Button>().addListener([this] { ++clicks_; });
    label(*button_, "label", "PLAY");
    // Two Japanese texts of the same length side by side on the right half.
    label(*root_, "jpA", "日本語の設定", {0.52f, 0.6f}, {0.74f, 0.8f});
    label(*root_, "jpB", "言語を選ぶ画", {0.76f, 0.6f}, {0.98f, 0.8f});
    // A fully faded group whose bright red image must not show.
    GameObject& hidden = child(*root_, "hidden", {0.55f, 0.1f}, {0.95f, 0.4f});
    hidden.addComponent<engine::CanvasGroup>().alpha = 0.0f;
    hidden.addComponent<engine::Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
    // The name field.
    field_ = &child(*root_, "name", {0.55f, 0.45f}, {0.95f, 0.55f});
    field_->addComponent<engine::InputField>().addEndEditListener(
        [this](const std::string& t) { edited_.push_back(t); });
  }
  void TearDown() override {
    engine::Input::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  GameObject& child(GameObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax) {
    GameObject& o = engine_->createObject(name, &parent);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = amin;
    rt.anchorMax = amax;
    return o;
  }
  void label(GameObject& parent, const char* name, const char* text, glm::vec2 amin = {0, 0}, glm::vec2 amax = {1, 1}) {
    auto& t = child(parent, name, amin, amax).addComponent<engine::Text>();
    t.text = text;
    t.fontSize = 64.0f;
  }

  // Runs `frames` frames, pushing `events[n]` before frame n is pumped, and keeps the last frame.
  void run(int frames, std::map<int, std::vector<SDL_Event>> events = {}, const Overlay* overlay = nullptr) {
    DesktopClient client;
    ClientOptions options;
    options.withSound = false;
    options.screenshotPath = (dir_ / "shot.png").string();
    options.frames = frames;
    std::string why;
    ASSERT_TRUE(client.open(options, why)) << why;
    ClientHooks hooks;
    int frame = 0;
    hooks.frame = [&](float dt, glm::vec2) {
      engine_->runFrame(dt);
      ++frame;
      for (SDL_Event& e : events[frame]) SDL_PushEvent(&e);
      return true;
    };
    hooks.interfaceRoot = [this] { return root_; };
    if (overlay) hooks.overlay = [overlay] { return overlay; };
    ASSERT_EQ(client.run(*engine_, hooks), 0);
    if (const char* keep = std::getenv("VOLLEY_KEEP_SHOTS"))
      fs::copy_file(
          options.screenshotPath,
          fs::path(keep) / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"),
          fs::copy_options::overwrite_existing);
    int channels = 0;
    unsigned char* data = stbi_load(options.screenshotPath.c_str(), &shot_.width, &shot_.height, &channels, 3);
    ASSERT_NE(data, nullptr);
    shot_.rgb.assign(data, data + static_cast<size_t>(shot_.width) * static_cast<size_t>(shot_.height) * 3);
    stbi_image_free(data);
  }

  static SDL_Event mouse(Uint32 type, float canvasX, float canvasY) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = px(canvasX);
      e.motion.y = py(canvasY);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = px(canvasX);
      e.button.y = py(canvasY);
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
  }

  // Pixels in the box brighter than `level` in every channel (white text on dark or colour).
  int bright(int x0, int y0, int x1, int y1, float level = 0.85f) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec3 c = shot_.at(x, y);
        if (c.r > level && c.g > level && c.b > level) ++n;
      }
    return n;
  }

  // Runs `body` in a child process: Mesa keeps allocations to the end of a process that opened
  // an OpenGL context, which the leak checker would blame on the test. The child ends without
  // the exit-time checks and reports its failures by its exit code and output.
  static void inChild(const std::function<void()>& body) {
    EXPECT_EXIT(
        {
          body();
          std::fflush(nullptr);
          std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  GameObject* root_ = nullptr;
  GameObject* button_ = nullptr;
  GameObject* field_ = nullptr;
  int clicks_ = 0;
  std::vector<std::string> edited_;
  Picture shot_;
};

TEST_F(WidgetDrawTest, PanelsButtonsAndTextsDrawWhereTheAnchorsPutThem) {
  inChild([&] {
    run(3);
    ASSERT_EQ(shot_.width, 1280);
    // The panel's colour inside the panel, away from the button.
    const glm::vec3 panel = shot_.at(px(480), py(900));
    EXPECT_NEAR(panel.b, 0.3f, 0.05f);
    EXPECT_LT(panel.r, 0.2f);
    // The button: orange at its edge, white letters in its middle (the box is not flat).
    const glm::vec3 edgeOfButton = shot_.at(px(192 + 30), py(108 + 100));
    EXPECT_GT(edgeOfButton.r, 0.8f);
    EXPECT_LT(edgeOfButton.b, 0.3f);
    EXPECT_GT(bright(px(192 + 100), py(324 - 40), px(768 - 100), py(108 + 40)), 150) << "the label's letters";
    // The faded group draws nothing.
    int red = 0;
    for (int y = py(400); y < py(150); y += 4)
      for (int x = px(1060); x < px(1800); x += 4)
        if (const glm::vec3 c = shot_.at(x, y); c.r > 0.8f && c.g < 0.2f) ++red;
    EXPECT_EQ(red, 0);
  });
}

// A bar's dark track is left out under an opaque fill, never under a see-through one, and it
// still shows beyond the fill.
TEST_F(WidgetDrawTest, ABarsTrackShowsBeyondItsFillAndThroughASeeThroughFill) {
  inChild([&] {
    struct Bar {
      const char* name;
      float fill, alpha, bottom;
    };
    const Bar bars[] = {{"part", 0.4f, 1.0f, 0.95f}, {"full", 1.0f, 1.0f, 0.91f}, {"faint", 0.6f, 0.5f, 0.87f}};
    for (const Bar& b : bars) {
      auto& img = child(*root_, b.name, {0.55f, b.bottom}, {0.95f, b.bottom + 0.03f}).addComponent<engine::Image>();
      img.sprite = "bar";
      img.color = {0.1f, 0.8f, 0.2f, b.alpha};
      img.fillAmount = b.fill;
    }
    run(3);
    auto at = [&](const Bar& b, float along) {
      return shot_.at(px(1080.0f * (0.55f + 0.4f * along) * 16.0f / 9.0f), py(1080.0f * (b.bottom + 0.015f)));
    };
    const glm::vec3 sky = shot_.at(px(1900), py(1075));
    for (const Bar& b : {bars[0], bars[1]}) {
      SCOPED_TRACE(b.name);
      const glm::vec3 fill = at(b, 0.2f);
      EXPECT_NEAR(fill.g, 0.8f, 0.03f);
      EXPECT_NEAR(fill.r, 0.1f, 0.03f);
    }
    EXPECT_LT(at(bars[0], 0.8f).g, sky.g - 0.2f) << "the track beyond the fill";
    EXPECT_NEAR(at(bars[1], 0.8f).g, 0.8f, 0.03f);
    // Half the green over the track, not over the sky.
    EXPECT_LT(at(bars[2], 0.3f).g, 0.5f * 0.8f + 0.5f * sky.g - 0.08f);
  });
}

TEST_F(WidgetDrawTest, JapaneseTextDrawsItsOwnGlyphsNotBoxes) {
  inChild([&] {
    run(3);  // the first frame asks for the ideographs, the next ones draw them
    // Both texts ink their boxes, and differently: missing glyphs would draw the same box shapes.
    const int ax = px(0.52f * 1920), bx = px(0.76f * 1920), w = px(0.22f * 1920);
    const int y0 = py(0.8f * 1080), y1 = py(0.6f * 1080);
    EXPECT_GT(bright(ax, y0, ax + w, y1), 300);
    EXPECT_GT(bright(bx, y0, bx + w, y1), 300);
    int differ = 0, inked = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < w; ++x) {
        const bool a = shot_.at(ax + x, y).g > 0.85f, b = shot_.at(bx + x, y).g > 0.85f;
        inked += a || b;
        differ += a != b;
      }
    EXPECT_GT(differ, inked / 3) << "the two texts look alike: their glyphs are boxes";
  });
}

TEST_F(WidgetDrawTest, ColourTagsColourTheirRunAndNeverShow) {
  inChild([&] {
    label(*root_, "plain", "HIT back", {0.02f, 0.85f}, {0.48f, 0.97f});
    label(*root_, "rich", "<color=#FF2020>HIT</color> back", {0.52f, 0.85f}, {0.98f, 0.97f});
    run(3);
    const int y0 = py(0.97f * 1080), y1 = py(0.85f * 1080);
    int red = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = px(0.52f * 1920); x < px(0.98f * 1920); ++x)
        if (const glm::vec3 c = shot_.at(x, y); c.r > 0.8f && c.g < 0.35f && c.b < 0.35f) ++red;
    EXPECT_GT(red, 100) << "the tagged run is red";
    // The rest stays white, as much of it as "back" makes of "HIT back": no tag letters drawn.
    const int plainInk = bright(px(0.02f * 1920), y0, px(0.48f * 1920), y1);
    const int richInk = bright(px(0.52f * 1920), y0, px(0.98f * 1920), y1);
    EXPECT_LT(richInk, plainInk);
    EXPECT_GT(richInk, plainInk / 4);
  });
}

TEST_F(WidgetDrawTest, AnOverlayTakesEveryPressAndItsButtonAnswers) {
  inChild([&] {
    int pressed = 0;
    Overlay page;
    page.buttons.push_back({"OK", [&] { ++pressed; }});
    // The one button of a page without texts spans the panel near its top: canvas (540…1380, 806…896).
    run(8,
        {{1, {mouse(SDL_MOUSEBUTTONDOWN, 480, 200), mouse(SDL_MOUSEBUTTONUP, 480, 200)}},  // the tree's button
         {3, {mouse(SDL_MOUSEBUTTONDOWN, 960, 850), mouse(SDL_MOUSEBUTTONUP, 960, 850)}},
         {5, {mouse(SDL_MOUSEBUTTONDOWN, 960, 850), mouse(SDL_MOUSEBUTTONUP, 960, 500)}}},  // let go elsewhere
        &page);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicks_, 0) << "the page under the overlay took no press";
    // The page dims the whole screen: the blue panel beside it is dark.
    EXPECT_LT(shot_.at(px(200), py(1000)).b, 0.2f);
  });
}

TEST_F(WidgetDrawTest, AWindowResizedToEightKOrToOnePixelKeepsDrawing) {
  inChild([&] {
    DesktopClient client;
    ClientOptions options;
    options.withSound = false;
    options.screenshotPath = (dir_ / "resized.png").string();
    options.frames = 6;
    std::string why;
    ASSERT_TRUE(client.open(options, why)) << why;
    ClientHooks hooks;
    int frame = 0, bigWidth = 0;
    hooks.frame = [&](float dt, glm::vec2) {
      engine_->runFrame(dt);
      // 8K, then far below the smallest size the window allows.
      if (++frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 7680, 4320);
      if (frame == 3) SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &bigWidth, nullptr);
      if (frame == 4) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1, 1);
      return true;
    };
    hooks.interfaceRoot = [this] { return root_; };
    ASSERT_EQ(client.run(*engine_, hooks), 0);
    EXPECT_EQ(bigWidth, 7680) << "a frame was drawn at 8K";
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(options.screenshotPath.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr);
    stbi_image_free(data);
    EXPECT_GE(w, 320) << "the window keeps its smallest size";
    EXPECT_GE(h, 240);
    EXPECT_LE(w, 1280);
  });
}

TEST_F(WidgetDrawTest, ThePadsDpadWalksAFocusThroughTheButtonsAndAPressesIt) {
  inChild([&] {
    int seconds = 0;
    GameObject& other = child(*root_, "other", {0.8f, 0.82f}, {0.95f, 0.95f});
    other.addComponent<engine::Image>().sprite = "button";
    other.addComponent<engine::Button>().addListener([&] { ++seconds; });
    auto pad = [](Uint8 button) {
      SDL_Event e{};
      e.type = SDL_CONTROLLERBUTTONDOWN;
      e.cbutton.button = button;
      return e;
    };
    // The first press focuses the topmost button; left goes to the one on the left; A presses it.
    run(8, {{1, {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}},
            {3, {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}},
            {5, {pad(SDL_CONTROLLER_BUTTON_A)}}});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(seconds, 0);
    // The focused button wears a white ring just outside its edge.
    EXPECT_GT(bright(px(192 - 14), py(324 + 14), px(768 + 14), py(324 + 2), 0.9f), 200);
  });
}

TEST_F(WidgetDrawTest, AClickIsATapOnTheTopmostControlAndOnlyWhenReleasedOverIt) {
  inChild([&] {
    const float cx = 480, cy = 216;  // the button's middle
    run(12, {{1, {mouse(SDL_MOUSEBUTTONDOWN, cx, cy)}},
             {2, {mouse(SDL_MOUSEBUTTONUP, cx, cy)}},
             // Pressed, then dragged off and let go: no click.
             {3, {mouse(SDL_MOUSEBUTTONDOWN, cx, cy)}},
             {4, {mouse(SDL_MOUSEMOTION, 1500, 900)}},
             {5, {mouse(SDL_MOUSEBUTTONUP, 1500, 900)}},
             // Over empty screen the press is the engine's touch (the stick's and the fire button's).
             {6, {mouse(SDL_MOUSEBUTTONDOWN, 1500, 900)}}});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(engine::Input::touchCount(), 1) << "the press away from every control reaches the engine";
  });
}

TEST_F(WidgetDrawTest, AHeldButtonLooksPressedUntilReleased) {
  inChild([&] {
    run(4, {{1, {mouse(SDL_MOUSEBUTTONDOWN, 480, 216)}}});
    // Near the lower edge the held button is darker orange (and sunk a little), still orange.
    const glm::vec3 held = shot_.at(px(480), py(108 + 40));
    EXPECT_LT(held.r, 0.9f);
    EXPECT_GT(held.r, held.b + 0.4f);
    EXPECT_EQ(clicks_, 0) << "a press alone is no tap";
  });
}

TEST_F(WidgetDrawTest, AButtonThatCannotBeUsedTakesThePressButDoesNotClick) {
  inChild([&] {
    button_->getComponent<engine::Button>()->interactable = false;
    run(5, {{1, {mouse(SDL_MOUSEBUTTONDOWN, 480, 216)}}, {2, {mouse(SDL_MOUSEBUTTONUP, 480, 216)}}});
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(engine::Input::touchCount(), 0);
  });
}

TEST_F(WidgetDrawTest, TypingGoesToTheTappedFieldAndEnterEndsTheEdit) {
  inChild([&] {
    auto text = [](const char* utf8) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
      return e;
    };
    auto key = [](SDL_Keycode k) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = k;
      return e;
    };
    field_->getComponent<engine::InputField>()->characterLimit = 12;
    run(8, {{1, {text("ignored")}},  // no field is being edited yet
            {2, {mouse(SDL_MOUSEBUTTONDOWN, 1440, 540), mouse(SDL_MOUSEBUTTONUP, 1440, 540)}},
            {3, {text("Ana"), text("名前"), key(SDLK_BACKSPACE), text("wxyz")}},
            {4, {key(SDLK_RETURN)}}});
    // "Ana" + "名" is 6 bytes; "wxyz" fits the 12-byte limit only up to 10 bytes, one letter at a time.
    ASSERT_EQ(edited_.size(), 1u);
    EXPECT_EQ(edited_[0], "Ana名wxyz");
    EXPECT_EQ(engine::Input::GetKey("w"), false) << "typed letters do not move the fighter";
  });
}

TEST_F(WidgetDrawTest, MissingFontsWarnAndTheDefaultFontStillDrawsTheLabels) {
  inChild([&] {
    setenv("VOLLEY_FONT_DIR", (dir_ / "no-fonts").c_str(), 1);
    run(3);
    unsetenv("VOLLEY_FONT_DIR");
    EXPECT_GT(bright(px(192 + 100), py(324 - 40), px(768 - 100), py(108 + 40)), 50) << "the label's letters";
  });
}

}  // namespace
}  // namespace volley::desktop
