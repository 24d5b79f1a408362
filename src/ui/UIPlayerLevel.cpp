// UIPlayerLevel: the badge's texts and the name edit.
#include "ui/UIPlayerLevel.h"

#include <algorithm>
#include <cstdio>

#include "catalogues/GameData.h"
#include "core/Core.h"
#include "platform/engine/Input.h"
#include "profile/AuthManager.h"
#include "profile/PlayerData.h"
#include "services/Localization.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {
// Draws the player's name, level and experience from the profile and writes name edits back to it.
// Init finds the widgets and subscribes to profile and language changes; those signals, Show and
// an accepted edit lead to Refresh, which remembers the figures on display and formats only
// changed ones. OnNameEdited measures a name in characters, not bytes, by skipping UTF-8
// continuation bytes (10xxxxxx): three two-byte letters are six bytes but count as 3.
size_t characters(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

void UIPlayerLevel::Init() {
  engine::GameObject& o = gameObject();
  nameField = WidgetAt<engine::InputField>(o, "badge/name");
  nameText = WidgetAt<engine::Text>(o, "badge/name");
  levelText = WidgetAt<engine::Text>(o, "badge/level");
  expText = WidgetAt<engine::Text>(o, "badge/exp");
  expBar = WidgetAt<engine::Image>(o, "badge/expBar");
  if (nameField) nameField->addEndEditListener([this](const std::string& name) { OnNameEdited(name); });
  // A second Init finds the pointer set and does not subscribe again, so one change still causes
  // one Refresh.
  if (Core::Player && !subscribedPlayer_) {
    Core::Player->OnChanged.add(this, &UIPlayerLevel::onProfileChanged);
    subscribedPlayer_ = Core::Player;
  }
  if (Core::Localization && !subscribedLocalization_) {
    Core::Localization->OnLanguageChanged.add(this, &UIPlayerLevel::onLanguageChanged);
    subscribedLocalization_ = Core::Localization;
  }
  Refresh();
}

void UIPlayerLevel::onDestroy() {
  // The stored pointer is only compared: if the profile object was replaced since Init, the new
  // one is left alone.
  if (Core::Player && Core::Player == subscribedPlayer_) Core::Player->OnChanged.removeAll(this);
  if (Core::Localization && Core::Localization == subscribedLocalization_)
    Core::Localization->OnLanguageChanged.removeAll(this);
  subscribedPlayer_ = subscribedLocalization_ = nullptr;
}

void UIPlayerLevel::Show() {
  UIBase::Show();
  if (engine::GameObject* parent = gameObject().parent()) {
    const glm::vec2 canvas =
        engine::WidgetTree::CanvasSize(engine::Input::screenWidth(), engine::Input::screenHeight());
    // A parent 840 wide gives 840 / 1050 = 0.8; one 420 wide gives 0.4, held at 0.5. Above 1050
    // the badge keeps its full size.
    const float k = std::clamp(engine::WidgetTree::RectOf(*parent, canvas).size().x / ReferenceWidth, 0.5f, 1.0f);
    transform().setLocalScale({k, k, 1.0f});
  }
  Refresh();
}

void UIPlayerLevel::Refresh() {
  PlayerData* player = Core::Player;
  if (!player) return;
  PlayerBalanceNew& balance = player->NewBalance();
  const int level = balance.Level();
  const int exp = balance.Exp();
  const int need = Core::GameData ? Core::GameData->Levels.GetExpForLevel(level + 1) : 0;
  if (nameField) nameField->text = player->PlayerName;
  SetText(nameText, player->PlayerName);
  // The profile's level is shown one higher: stored 4 reads as 5. A language change sets
  // shownLevel_ to -1 to force this branch.
  if (level != shownLevel_) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", level + 1);
    FormatTextInto(levelBuffer_, Tr("level_short"), {number});
    SetText(levelText, levelBuffer_);
    shownLevel_ = level;
  }
  if (exp != shownExp_ || need != shownNeed_) {
    char figures[32];
    std::snprintf(figures, sizeof figures, "%d/%d", exp, need);
    SetText(expText, figures);
    shownExp_ = exp;
    shownNeed_ = need;
  }
  // Without game data need is 0, and the bar stays empty instead of dividing by zero.
  if (expBar) expBar->setFill(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 0.0f);
}

void UIPlayerLevel::OnNameEdited(const std::string& name) {
  PlayerData* player = Core::Player;
  if (!player) return;
  if (name.empty() || characters(name) < MinNameLength) {
    if (nameField) nameField->text = player->PlayerName;
    SetText(nameText, player->PlayerName);
    return;
  }
  if (name == player->PlayerName) return;
  // The profile takes the name first, because neither the listeners nor UpdatePlayerName are
  // handed it.
  player->PlayerName = name;
  player->CallOnChanged(PlayerDataField::PlayerName);
  if (Core::Auth) Core::Auth->UpdatePlayerName();
  Refresh();
}

}  // namespace volley
