// Widget look-up by path, anchored rectangles, and taps as a finger makes them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/WidgetTree.h"
#include "platform/engine/Widgets.h"

namespace volley::engine {
namespace {

// Builds a small widget tree, with a root holding a full-canvas screen and a button pinned to its
// top-left corner, and checks what WidgetTree says of it: rectangles, paths, taps and the text
// dump. The tests change the tree and ask again, and a listener on the button counts the clicks
// that get through. SetUp discards the old engine before it makes a new one, so the case table can
// call it again for every row. The last test stands apart from the fixture and checks the values,
// limits and listeners of single controls.
class WidgetTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.reset();  // one engine at a time: the cases of a table each build the tree anew
    clicks = 0;
    engine_ = std::make_unique<Engine>();
    root = &engine_->createObject("UI");
    root->addComponent<RectTransform>();
    screen = &child(*root, "screen", {0, 0}, {1, 1});
    // The group lets the case table make the whole screen transparent or not interactable without
    // touching the button.
    screen->addComponent<CanvasGroup>();
    // A 200 × 100 button 30 units in from the top-left corner.
    button = &child(*screen, "btn", {0, 1}, {0, 1}, {30, -130}, {230, -30});
    button->addComponent<Image>();
    button->addComponent<Button>().addListener([this] { ++clicks; });
  }

 public:
  // Anchors are fractions of the parent's rectangle, and offsets are added to the anchored
  // corners. With both anchors at (0, 1) on a canvas 1080 high, offsets (30, -130) and (230, -30)
  // give (30, 950) to (230, 1050).
  GameObject& child(GameObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax, glm::vec2 omin = {},
                    glm::vec2 omax = {}) {
    GameObject& o = engine_->createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = amin;
    rt.anchorMax = amax;
    rt.offsetMin = omin;
    rt.offsetMax = omax;
    return o;
  }

 public:  // reached by the arrange functions of the case table
  TapResult tap(const char* path, glm::vec2 canvas = {1920, 1080}) { return WidgetTree::Tap(*root, path, canvas); }

  // The pointers below refer to objects made by this engine, so SetUp has to set them anew
  // whenever it replaces the engine.
  std::unique_ptr<Engine> engine_;
  GameObject* root = nullptr;
  GameObject* screen = nullptr;
  GameObject* button = nullptr;
  int clicks = 0;
};

TEST_F(WidgetTreeTest, RectanglesFollowAnchorsAtEveryAspect) {
  EXPECT_EQ(WidgetTree::CanvasSize(1920, 1080), glm::vec2(1920, 1080));
  // The canvas is 1080 units high whatever the screen, and its width follows the aspect: 800 / 600
  // × 1080 = 1440.
  EXPECT_EQ(WidgetTree::CanvasSize(800, 600), glm::vec2(1440, 1080));
  for (glm::vec2 canvas : {glm::vec2(1920, 1080), glm::vec2(1440, 1080)}) {
    const UIRect r = WidgetTree::RectOf(*button, canvas);
    // Both anchors sit on the left edge, so the button's rectangle is the same at either width.
    EXPECT_EQ(r.min, glm::vec2(30, 950));
    EXPECT_EQ(r.max, glm::vec2(230, 1050));
    // Split anchors stretch with the canvas: the left edge is at 960 of 1920 or 720 of 1440, and
    // the top at 540 in both.
    GameObject& half = child(*screen, "half", {0.5f, 0}, {1, 0.5f});
    const UIRect h = WidgetTree::RectOf(half, canvas);
    EXPECT_EQ(h.min, glm::vec2(canvas.x / 2, 0));
    EXPECT_EQ(h.max, glm::vec2(canvas.x, 540));
  }
  // Scale works about the rectangle's centre: around (130, 1000) the half size (100, 50) shrinks
  // to (50, 25), which gives (80, 975) to (180, 1025).
  button->transform().setLocalScale({0.5f, 0.5f, 1});
  const UIRect scaled = WidgetTree::RectOf(*button, {1920, 1080});
  EXPECT_EQ(scaled.min, glm::vec2(80, 975));
  EXPECT_EQ(scaled.max, glm::vec2(180, 1025));
}

TEST_F(WidgetTreeTest, PathsFindInactiveObjectsAndNothingElse) {
  screen->setActive(false);
  EXPECT_EQ(WidgetTree::Find(*root, "screen/btn"), button);
  // Empty parts between or after slashes are skipped.
  EXPECT_EQ(WidgetTree::Find(*root, "screen//btn/"), button);
  EXPECT_EQ(WidgetTree::Find(*root, ""), root);
  // A path is followed step by step from the root; a name deeper in the tree is not searched for.
  EXPECT_EQ(WidgetTree::Find(*root, "btn"), nullptr);
  EXPECT_EQ(WidgetTree::Find(*root, "screen/btn/label"), nullptr);
  // The root's own name is left out, so the result can be handed back to Find with the same root.
  EXPECT_EQ(WidgetTree::PathOf(*root, *button), "screen/btn");
}

TEST_F(WidgetTreeTest, ATapReachesOnlyAShownInteractableUncoveredButton) {
  struct Case {
    const char* what;
    // Receives the fixture when the case runs, so it changes the tree just rebuilt and not the one
    // that stood when the table was made.
    std::function<void(WidgetTreeTest&)> arrange;
    const char* message;  // what the failure says; empty: the tap clicks
  };
  const Case cases[] = {
      {"plain", [](WidgetTreeTest&) {}, ""},
      {"missing", [](WidgetTreeTest&) {}, "no widget at 'screen/nothing'"},
      {"no button", [](WidgetTreeTest&) {}, "'screen' is not a button"},
      {"inactive parent", [](WidgetTreeTest& t) { t.screen->setActive(false); },
       "'screen/btn' is hidden: 'screen' is inactive"},
      {"canvas off", [](WidgetTreeTest& t) { t.screen->addComponent<Canvas>().setEnabled(false); },
       "'screen/btn' is hidden: the canvas of 'screen' is off"},
      {"transparent", [](WidgetTreeTest& t) { t.screen->getComponent<CanvasGroup>()->alpha = 0; },
       "'screen/btn' is hidden: 'screen' is fully transparent"},
      {"button off", [](WidgetTreeTest& t) { t.button->getComponent<Button>()->interactable = false; },
       "'screen/btn' is not interactable"},
      {"group off", [](WidgetTreeTest& t) { t.screen->getComponent<CanvasGroup>()->interactable = false; },
       "'screen/btn' is not interactable"},
      {"covered",
       [](WidgetTreeTest& t) {
         // The popup comes after the screen under the root and fills the canvas, so it lies over
         // the button.
         t.child(*t.root, "popup", {0, 0}, {1, 1}).addComponent<Image>();
       },
       "'screen/btn' is covered by 'popup'"},
      {"off screen",
       [](WidgetTreeTest& t) {
         // Keeps the size of 200 × 100 but puts the whole button left of x = 0.
         t.button->getComponent<RectTransform>()->offsetMin = {-900, -130};
         t.button->getComponent<RectTransform>()->offsetMax = {-700, -30};
       },
       "'screen/btn' is off the screen"},
  };
  for (const Case& c : cases) {
    // Each case starts from an untouched tree and a click count of 0; without this, the changes of
    // earlier rows would add up.
    SetUp();
    c.arrange(*this);
    // These two rows leave the tree alone and differ from the plain one only in the path they tap.
    const char* path = std::string(c.what) == "missing"     ? "screen/nothing"
                       : std::string(c.what) == "no button" ? "screen"
                                                            : "screen/btn";
    const TapResult r = tap(path);
    if (*c.message == '\0') {
      EXPECT_TRUE(r.ok) << c.what << ": " << r.message;
      EXPECT_EQ(clicks, 1) << c.what;
    } else {
      EXPECT_FALSE(r.ok) << c.what;
      EXPECT_EQ(r.message, c.message) << c.what;
      // A refused tap must not have run the listener either.
      EXPECT_EQ(clicks, 0) << c.what;
    }
  }
}

TEST_F(WidgetTreeTest, ATapOnALabelInsideAButtonStillReachesTheButton) {
  // The label fills the button and is what the finger meets first, but as the button's descendant
  // it does not count as covering it.
  GameObject& label = child(*button, "label", {0, 0}, {1, 1});
  label.addComponent<Image>();  // a graphic that catches taps, over the button
  EXPECT_TRUE(tap("screen/btn").ok);
  EXPECT_EQ(clicks, 1);
  // Placed like the popup that blocks the tap in the case table; only the group's flag makes the
  // difference.
  GameObject& passThrough = child(*root, "hud", {0, 0}, {1, 1});
  passThrough.addComponent<Image>();
  passThrough.addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_TRUE(tap("screen/btn").ok) << "a group that lets taps through covers nothing";
}

TEST_F(WidgetTreeTest, TheDumpListsWhatIsShownWithItsTexts) {
  GameObject& label = child(*button, "label", {0, 0}, {1, 1});
  label.addComponent<Text>().text = "Play";
  GameObject& hidden = child(*screen, "secret", {0, 0}, {1, 1});
  hidden.addComponent<Text>().text = "unseen";
  hidden.setActive(false);
  // Each level is indented by two more spaces, and the inactive object is left out together with
  // its text.
  EXPECT_EQ(WidgetTree::Dump(*root), "UI\n  screen\n    btn [button]\n      label \"Play\"\n");
}

TEST(Widgets, ControlsClampAndNotifyOnlyOnChange) {
  Engine engine;
  GameObject& o = engine.createObject("controls");
  auto& slider = o.addComponent<Slider>();
  slider.minValue = 0.0f;
  slider.maxValue = 2.0f;
  int changes = 0;
  slider.addListener([&](float) { ++changes; });
  // 5 is clamped to 2 and notifies once; 3 is clamped to 2 as well, which is no change, so the
  // listener stays silent.
  slider.setValue(5.0f);
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
  slider.setValue(3.0f);
  EXPECT_EQ(changes, 1) << "clamped to the same value: no change";
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);

  auto& toggle = o.addComponent<Toggle>();
  std::vector<bool> seen;
  toggle.addListener([&](bool on) { seen.push_back(on); });
  // The first click turns the toggle on, setting it on again changes nothing, and the last click
  // is ignored, so the listener hears a single true.
  toggle.click();
  toggle.setIsOn(true);
  toggle.interactable = false;
  toggle.click();
  EXPECT_EQ(seen, std::vector<bool>{true});

  auto& field = o.addComponent<InputField>();
  field.characterLimit = 4;
  field.endEdit("ab\xC3\xA9z");  // "abéz": 5 bytes, the cut may not split the é
  EXPECT_EQ(field.text, "ab\xC3\xA9");
  // Here the limit of 4 bytes falls inside the two-byte é, so the whole letter goes and 3 bytes
  // remain. Above, the é ended exactly at 4.
  field.endEdit("abc\xC3\xA9");
  EXPECT_EQ(field.text, "abc");

  auto& scroll = o.addComponent<ScrollRect>();
  scroll.setHorizontalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
  auto& image = o.addComponent<Image>();
  // The fill is kept from going below 0, as the scroll position above is kept from going over 1.
  image.setFill(-0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
}

}  // namespace
}  // namespace volley::engine
