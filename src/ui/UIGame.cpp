// UIGame: the HUD's pieces.
#include "ui/UIGame.h"

#include <cstdio>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/PerkData.h"
#include "combat/Character.h"
#include "core/Core.h"
#include "match/GameCore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Widgets.h"
#include "ui/HitDamageUI.h"
#include "ui/KillsActionsUI.h"
#include "ui/PlayerDataUI.h"
#include "ui/UIAnimation.h"
#include "ui/UICore.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {
// Drives the in-match HUD from outside calls: the match pushes counters, reload progress, effects
// and perks into it, and each method writes straight to the widgets that Init looked up.
// Experience comes by event instead: onMeUpdated follows GameCore::Match.Me and moves the
// OnExpChanged subscription to the current local fighter. The last shown level and counters are
// remembered, so their texts are rewritten only on a change. Animated pieces are made visible
// first and then play their clip, and the perk banner is hidden again by a timer in update.
void play(engine::GameObject* obj, std::string_view clip) {
  if (!obj) return;
  SetShown(obj, true);
  if (auto* a = obj->getComponent<UIAnimation>()) a->Play(clip);
}
}  // namespace

void UIGame::Init() {
  engine::GameObject& o = gameObject();
  expBar = WidgetAt<engine::Image>(o, "expBar");
  levelText = WidgetAt<engine::Text>(o, "levelText");
  reloadGauge = WidgetAt<engine::Image>(o, "reloadGauge");
  leaderboard = engine::WidgetTree::Find(o, "leaderboard");
  brCounters = engine::WidgetTree::Find(o, "brCounters");
  aliveField = WidgetAt<engine::Text>(o, "brCounters/alive");
  killsField = WidgetAt<engine::Text>(o, "brCounters/kills");
  brCountdown = engine::WidgetTree::Find(o, "brCountdown");
  vignette = engine::WidgetTree::Find(o, "vignette");
  killStreakParent = engine::WidgetTree::Find(o, "killStreak/banner");
  killStreakText = WidgetAt<engine::Text>(o, "killStreak/banner/text");
  perkBanner = engine::WidgetTree::Find(o, "perkBanner");
  perkIcon = WidgetAt<engine::Image>(o, "perkBanner/icon");
  perkBg = WidgetAt<engine::Image>(o, "perkBanner/bg");
  perkFeature = WidgetAt<engine::Text>(o, "perkBanner/feature");
  perkValues = WidgetAt<engine::Text>(o, "perkBanner/values");
  labelsRoot = engine::WidgetTree::Find(o, "labels");
  damage = WidgetAt<HitDamageUI>(o, "damage");
  feed = WidgetAt<KillsActionsUI>(o, "feed");
  btnMenu = WireButton(o, "btnMenu", [] {
    if (Core::UI) Core::UI->SetState(UIState::GameMenu);
  });
  // The flag keeps a second Init from adding the handler twice, which would run onMeUpdated twice
  // per change.
  if (!subscribedRegistry_) {
    GameCore::onMeUpdated.add(this, &UIGame::onMeUpdated);
    subscribedRegistry_ = true;
  }
  // Labels are built only while the list is empty, so another Init keeps the existing ones. The
  // reserve leaves room to grow from 10 to 32 labels before the vector has to reallocate.
  if (labelsRoot && labels.empty()) {
    labels.reserve(32);
    for (int i = 0; i < InitialLabels; ++i) labels.push_back(&BuildPlayerLabel(*labelsRoot));
  }
  SetShown(perkBanner, false);
}

// The event belongs to GameCore and not to this HUD, so a handler left behind would be called on a
// destroyed object.
void UIGame::onDestroy() {
  if (subscribedRegistry_) GameCore::onMeUpdated.removeAll(this);
  subscribedRegistry_ = false;
}

void UIGame::Show() {
  UIBase::Show();
  SetLeaderboardActive(true);
  SetShown(brCountdown, false);
  if (btnMenu) SetShown(&btnMenu->gameObject(), !Core::FirstLaunch);
  SetShown(perkFeature ? &perkFeature->gameObject() : nullptr, false);
  SetShown(perkValues ? &perkValues->gameObject() : nullptr, false);
}

// The leaderboard is for IO and the counters are for BattleRoyale and Arena; in other modes both
// stay hidden. TargetGameMode must therefore be set before Show, which calls this.
void UIGame::SetLeaderboardActive(bool active) {
  const GameMode mode = GameCore::TargetGameMode;
  SetShown(leaderboard, active && mode == GameMode::IO && !Core::FirstLaunch);
  SetShown(brCounters, active && (mode == GameMode::BattleRoyale || mode == GameMode::Arena));
}

void UIGame::UpdateBattleRoyaleNumbers(int alive, int kills) {
  // The longest int, "-2147483648", takes 12 bytes with its terminator, so 16 are enough.
  char buf[16];
  if (alive != shownAlive_ && aliveField) {
    std::snprintf(buf, sizeof buf, "%d", alive);
    aliveField->text.assign(buf);
  }
  if (kills != shownKills_ && killsField) {
    std::snprintf(buf, sizeof buf, "%d", kills);
    killsField->text.assign(buf);
  }
  shownAlive_ = alive;
  shownKills_ = kills;
}

void UIGame::BattleRoyaleCountDown() { play(brCountdown, "CountDown"); }
void UIGame::BattleRoyaleWait() { play(brCountdown, "CountDownWait"); }
void UIGame::KillVignette() { play(vignette, "KillVignette"); }

// Takes the first label whose targetChar is empty, so labels are reused once their fighter is
// released. With all 10 initial labels taken, the next call builds an eleventh and keeps it in the
// list. The result is null only when no label is free and the layout has no "labels" child.
PlayerDataUI* UIGame::GetPlayerUI(Character& character) {
  PlayerDataUI* free = nullptr;
  for (PlayerDataUI* label : labels)
    if (label && !label->targetChar) {
      free = label;
      break;
    }
  if (!free) {
    if (!labelsRoot) return nullptr;
    free = &BuildPlayerLabel(*labelsRoot);
    labels.push_back(free);
  }
  free->targetChar = character.gameObject().getComponentRef<Character>();
  return free;
}

void UIGame::SetReloadProgress(float value) {
  if (reloadGauge) reloadGauge->setFill(value);
}

// Without game settings the banner still plays, with the text and colour it had before.
void UIGame::ShowEffect(EffectType type) {
  if (!killStreakText || !killStreakParent) return;
  const KillEffectSettings* effects = Core::GameSettings ? &Core::GameSettings->KillEffects : nullptr;
  if (effects) {
    killStreakText->text = Tr(effects->GetKey(type));
    killStreakText->color = effects->GetColor(type);
  }
  // Hidden and shown again, so the banner restarts even when it is still up.
  SetShown(killStreakParent, false);
  SetShown(killStreakParent, true);
  if (auto* a = killStreakParent->getComponent<UIAnimation>()) a->Play("KillStreak");
}

void UIGame::ShowPerkAnimation(PerkType perkType, const std::string& valueFrom, const std::string& valueTo) {
  // Only some perk types have the extra lines; for values "100" and "120" the second one reads
  // "100 -> 120". Both lines were hidden by Show and are hidden again when the banner's time runs
  // out.
  if (GameSettings::NeedPerkFeatureDescription(perkType)) {
    if (const std::string feature = GameSettings::GetPerkFeatureName(perkType); !feature.empty() && perkFeature) {
      perkFeature->text = Tr(feature);
      SetShown(&perkFeature->gameObject(), true);
    }
    if (perkValues) {
      perkValues->text = FormatText("{0} -> {1}", {valueFrom, valueTo});
      SetShown(&perkValues->gameObject(), true);
    }
  }
  const PerkData* perk = Core::GameData ? Core::GameData->Perks.GetPerk(perkType) : nullptr;
  if (perk) {
    if (perkIcon) perkIcon->sprite = perk->icon;
    if (perkBg) perkBg->sprite = perk->bg;
  }
  SetShown(perkBanner, true);
  // A perk that arrives while the banner is up starts the full time again.
  perkBannerTimer = PerkBannerSeconds;
}

void UIGame::OnExpChanged(int exp, int targetExp, int level) {
  // 30 of 120 fills a quarter of the bar; a target of 0 or less gives an empty bar instead of a
  // division by zero.
  if (expBar) expBar->setFill(targetExp > 0 ? static_cast<float>(exp) / static_cast<float>(targetExp) : 0.0f);
  // Levels count from 0, so level 0 is shown as 1. shownLevel_ starts at -1, which makes the first
  // call write the text.
  if (level != shownLevel_ && levelText) {
    levelText->text = FormatText(Tr("ingame_level"), {std::to_string(level + 1)});
    shownLevel_ = level;
  }
}

// Runs on each change of the local fighter, including to none. Comparing with subscribedMe_
// prevents a second subscription to the same fighter, which would deliver each experience change
// twice.
void UIGame::onMeUpdated() {
  Character* me = GameCore::Match.Me;
  if (subscribedMe_ && subscribedMe_ != me) {
    // The old fighter may be gone already: only a live one is asked to forget the handler.
    for (const auto& ref : GameCore::PlayersInRoom)
      if (ref.get() == subscribedMe_) subscribedMe_->onChangeExp.removeAll(this);
    subscribedMe_ = nullptr;
  }
  if (me && me != subscribedMe_) {
    me->onChangeExp.add(this, &UIGame::OnExpChanged);
    subscribedMe_ = me;
  }
}

void UIGame::update() {
  if (perkBannerTimer <= 0.0f) return;
  perkBannerTimer -= engine::Time::deltaTime();
  // The banner is hidden once, on the frame that crosses zero: 0.010 s left minus a 0.016 s frame
  // gives -0.006, which is reset to 0 so that later frames return at the top.
  if (perkBannerTimer > 0.0f) return;
  perkBannerTimer = 0.0f;
  SetShown(perkBanner, false);
  SetShown(perkFeature ? &perkFeature->gameObject() : nullptr, false);
  SetShown(perkValues ? &perkValues->gameObject() : nullptr, false);
}

}  // namespace volley
