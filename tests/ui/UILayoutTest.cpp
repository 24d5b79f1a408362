// The shipped layout at 16:9 and 4:3: in every state each shown button lies on the screen, clear
// of the others, and a finger reaches it; every label's key is in the text table.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "services/TranslateByKey.h"

namespace volley {
namespace {

// Checks the shipped layout by walking the live widget tree instead of comparing it with stored
// pictures. The tests put the UI in a state, let its show animation finish, collect the buttons
// that are shown, and compare their rectangles with the canvas, with one another and with a hit
// test at each centre. A wide and a 4:3 screen are both tried, and the canvas is read again for
// each, because the rectangles depend on it. Two further tests look at the start log and at the
// label keys.
class UILayout : public UIRootTest {};

// Walks down from obj and stops at the first hidden object, so nothing under a hidden parent is
// collected. A button comes before the buttons nested in it.
void shownButtons(engine::GameObject& obj, std::vector<engine::GameObject*>& out) {
  if (!engine::WidgetTree::IsShown(obj)) return;
  if (obj.getComponent<engine::Button>()) out.push_back(&obj);
  for (engine::Transform* c : obj.transform().children()) shownButtons(c->gameObject(), out);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 100 and
// 100 to 200 fail at 100 < 100.
bool overlap(const engine::UIRect& a, const engine::UIRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(UILayout, EveryShownButtonIsOnScreenClearAndReachableInEveryState) {
  for (glm::ivec2 screenSize : {glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
    engine::Input::setScreenSize(screenSize.x, screenSize.y);
    // Read after the screen size is set, so that it belongs to this size.
    const glm::vec2 c = canvas();
    for (int i = 0; i < UIStateCount; ++i) {
      ui->SetState(static_cast<UIState>(i));
      frames(0.3f);  // show animations done
      std::vector<engine::GameObject*> buttons;
      shownButtons(root(), buttons);
      // A modal popup's "background" button takes every tap outside its panel by design: then
      // only the popup's own buttons count, and the background itself is no button to reach.
      for (engine::GameObject* b : buttons)
        if (b->name() == "background") {
          const engine::Transform& modal = b->parent()->transform();
          // Keeps only the buttons below the popup that owns the background. The vector changes
          // while the loop walks it, which invalidates the loop's iterators, so the break must
          // follow at once.
          std::erase_if(buttons, [&](engine::GameObject* o) { return !o->transform().isChildOf(modal); });
          break;
        }
      // Runs after the loop because the background is itself a child of its popup and would
      // otherwise stay in the list.
      std::erase_if(buttons, [](engine::GameObject* o) { return o->name() == "background"; });
      const std::string where = std::string(UIStateName(static_cast<UIState>(i))) + " at " +
                                std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y);
      for (size_t a = 0; a < buttons.size(); ++a) {
        const std::string path = engine::WidgetTree::PathOf(root(), *buttons[a]);
        const engine::UIRect r = engine::WidgetTree::RectOf(*buttons[a], c);
        // A button may touch the edge of the canvas, as the comparisons include it.
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= c.x && r.max.y <= c.y)
            << path << " off screen in " << where;
        // The hit test starts at the root, so anything that takes the tap above the button's
        // centre, from any screen, makes this fail.
        EXPECT_EQ(engine::WidgetTree::HitTest(root(), r.center(), c), buttons[a]) << path << " covered in " << where;
        // Starting at a + 1 compares each pair once and never a button with itself.
        for (size_t b = a + 1; b < buttons.size(); ++b)
          EXPECT_FALSE(overlap(r, engine::WidgetTree::RectOf(*buttons[b], c)))
              << path << " overlaps " << engine::WidgetTree::PathOf(root(), *buttons[b]) << " in " << where;
      }
    }
  }
}

TEST_F(UILayout, TheResultsOfEveryModeShowOneScreenWithItsButtonsClearAndReachable) {
  // Four modes share three screens: the boss fight uses the one of IO.
  const std::pair<GameMode, const char*> modes[] = {{GameMode::IO, "gameRewardsIO"},
                                                    {GameMode::BattleRoyale, "gameRewardsBR"},
                                                    {GameMode::BossFight, "gameRewardsIO"},
                                                    {GameMode::Arena, "gameRewardsArena"}};
  for (glm::ivec2 screenSize : {glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
    engine::Input::setScreenSize(screenSize.x, screenSize.y);
    const glm::vec2 c = canvas();
    for (auto [mode, name] : modes) {
      // The mode is set before the state changes, since it decides which results screen opens.
      GameCore::TargetGameMode = mode;
      // The previous pass ended in GameRewards, so going through Game makes the results open anew
      // for this mode.
      ui->SetState(UIState::Game);
      ui->SetState(UIState::GameRewards);
      frames(0.3f);
      const std::string where = std::string(GameModeName(mode)) + " at " + std::to_string(screenSize.x);
      // Exactly the expected screen may be active. The string_view compares the text; two plain
      // char pointers would compare addresses.
      for (const char* other : {"gameRewardsIO", "gameRewardsBR", "gameRewardsArena"})
        EXPECT_EQ(screen(other)->Active, std::string_view(other) == name) << other << " after " << where;
      std::vector<engine::GameObject*> buttons;
      // Buttons are collected from this results screen only, while the hit test below still runs
      // over the whole root and notices a cover from elsewhere.
      shownButtons(*engine::WidgetTree::Find(root(), name), buttons);
      // Without a minimum, a screen with no buttons would pass the loops below unchecked.
      EXPECT_GE(buttons.size(), 3u) << where;
      for (size_t a = 0; a < buttons.size(); ++a) {
        const engine::UIRect r = engine::WidgetTree::RectOf(*buttons[a], c);
        EXPECT_EQ(engine::WidgetTree::HitTest(root(), r.center(), c), buttons[a]) << buttons[a]->name() << " " << where;
        for (size_t b = a + 1; b < buttons.size(); ++b)
          EXPECT_FALSE(overlap(r, engine::WidgetTree::RectOf(*buttons[b], c))) << buttons[a]->name() << " " << where;
      }
    }
  }
}

TEST_F(UILayout, TheShippedLayoutBuildsAndStartsWithoutAWarning) {
  // Anything above Info among the entries logged during the start fails, with its text as the
  // message.
  for (const engine::LogEntry& e : startEntries) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
}

TEST_F(UILayout, EveryLabelKeyIsInTheTextTable) {
  std::ifstream table(engine::Resources::assetsDir() + "/Localizations/localization.tsv");
  std::set<std::string> keys;
  // The key is what stands before the first tab; a line without a tab is taken whole.
  for (std::string line; std::getline(table, line);) keys.insert(line.substr(0, line.find('\t')));
  std::vector<TranslateByKey*> labels;
  root().getComponentsInChildren(labels, true);
  // Guards the loop below, which would pass with nothing to check if no labels were found.
  ASSERT_GT(labels.size(), 50u);
  for (TranslateByKey* l : labels) EXPECT_TRUE(keys.count(l->key)) << l->key << " on " << l->gameObject().name();
}

}  // namespace
}  // namespace volley
