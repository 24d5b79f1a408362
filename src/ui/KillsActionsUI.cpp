// KillsActionsUI: the ring.
#include "ui/KillsActionsUI.h"

#include "catalogues/GameSettings.h"
#include "catalogues/WeaponsData.h"
#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "ui/UIAnimation.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

// Shows kills and streaks in a small ring of lines that awake builds once. Show and ShowStreak
// both take a line from next, which reuses the oldest place in the ring, restarts its age and
// moves the written lines down; they then fill it and switch on the parts they need. update ages
// the visible lines and hides them at the end of their lifetime. currentItemIndex only grows, and
// a line's order compared with it gives the line's place.
void KillsActionsUI::awake() {
  if (built_) return;
  built_ = true;
  engine::Engine& engine = engine::Engine::current();
  for (KillActionItemUI& item : items) {
    engine::GameObject& o = engine.createObject("line", &gameObject());
    item.obj = &o;
    item.rt = &o.addComponent<engine::RectTransform>();
    item.group = &o.addComponent<engine::CanvasGroup>();
    item.group->alpha = 0.0f;
    item.group->blocksRaycasts = false;
    item.anim = &o.addComponent<UIAnimation>();
    const auto part = [&](const char* name, float x0, float x1) -> engine::GameObject& {
      engine::GameObject& c = engine.createObject(name, &o);
      auto& rt = c.addComponent<engine::RectTransform>();
      rt.anchorMin = {x0, 0.0f};
      rt.anchorMax = {x1, 1.0f};
      return c;
    };
    item.killerName = &part("killer", 0.0f, 0.42f).addComponent<engine::Text>();
    item.weaponIcon = &part("weapon", 0.44f, 0.56f).addComponent<engine::Image>();
    item.weaponIcon->raycastTarget = false;
    item.victimName = &part("victim", 0.58f, 1.0f).addComponent<engine::Text>();
    // The streak text spans the whole line over the other three parts, so a line shows either it
    // or them.
    item.streakText = &part("streak", 0.0f, 1.0f).addComponent<engine::Text>();
  }
}

KillsActionsUI::KillActionItemUI& KillsActionsUI::next() {
  // With five lines, feed index 7 lands on items[2] and overwrites what index 2 wrote.
  KillActionItemUI& item = items[static_cast<size_t>(currentItemIndex % RingSize)];
  item.order = currentItemIndex;
  item.age = 0.0f;
  ++currentItemIndex;
  // The newest line on top, the older ones below it.
  for (KillActionItemUI& line : items) {
    // An order of -1 marks a line not written yet, which has no place in the feed.
    if (line.order < 0 || !line.rt) continue;
    // The index was already advanced, hence the -1: after writing 7, the line with order 5 is in
    // slot 2 and spans -112 to -168.
    const float slot = static_cast<float>(currentItemIndex - 1 - line.order);
    line.rt->anchorMin = {0.0f, 1.0f};
    line.rt->anchorMax = {1.0f, 1.0f};
    line.rt->offsetMin = {0.0f, -(slot + 1.0f) * LineHeight};
    line.rt->offsetMax = {0.0f, -slot * LineHeight};
  }
  if (item.group) item.group->alpha = 1.0f;
  if (item.anim) item.anim->Play("KillActionShow");
  return item;
}

void KillsActionsUI::Show(const std::string& killerName, const std::string& victimName, int weaponId) {
  KillActionItemUI& item = next();
  SetText(item.killerName, killerName);
  SetText(item.victimName, victimName);
  if (item.weaponIcon) item.weaponIcon->sprite = Core::WeaponsData ? Core::WeaponsData->GetView(weaponId).icon : "";
  // The reused line may last have shown a streak, so its kill parts are switched on again and the
  // streak text off.
  for (engine::Component* c :
       {static_cast<engine::Component*>(item.killerName), static_cast<engine::Component*>(item.victimName),
        static_cast<engine::Component*>(item.weaponIcon)})
    if (c) SetShown(&c->gameObject(), true);
  if (item.streakText) SetShown(&item.streakText->gameObject(), false);
}

void KillsActionsUI::ShowStreak(const std::string& name, EffectType type) {
  KillActionItemUI& item = next();
  for (engine::Component* c :
       {static_cast<engine::Component*>(item.killerName), static_cast<engine::Component*>(item.victimName),
        static_cast<engine::Component*>(item.weaponIcon)})
    if (c) SetShown(&c->gameObject(), false);
  if (!item.streakText) return;
  SetShown(&item.streakText->gameObject(), true);
  // Without game settings the effect's text is empty and its colour white, but the line is still
  // written.
  const KillEffectSettings* effects = Core::GameSettings ? &Core::GameSettings->KillEffects : nullptr;
  const std::string effect = effects ? Tr(effects->GetKey(type)) : std::string();
  const glm::vec4 color = effects ? effects->GetColor(type) : glm::vec4(1.0f);
  item.streakText->text = FormatText(Tr("streak_by"), {effect, CutCharacters(name, StreakNameLength), HtmlRGB(color)});
}

const KillsActionsUI::KillActionItemUI* KillsActionsUI::Line(int slot) const {
  // Searches by order because array position says nothing about age once the ring has wrapped; a
  // line that has already faded is still returned.
  for (const KillActionItemUI& line : items)
    if (line.order >= 0 && currentItemIndex - 1 - line.order == slot) return &line;
  return nullptr;
}

void KillsActionsUI::update() {
  const float dt = engine::Time::deltaTime();
  for (KillActionItemUI& line : items) {
    // Zero alpha marks a finished line, so its age stops until next reuses it.
    if (line.order < 0 || !line.group || line.group->alpha <= 0.0f) continue;
    line.age += dt;
    if (line.age >= Lifetime) line.group->alpha = 0.0f;
  }
}

}  // namespace volley
