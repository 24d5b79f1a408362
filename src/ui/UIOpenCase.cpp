// UIOpenCase: showing a chest, opening it, the reveal and the free second chest.
#include "ui/UIOpenCase.h"

#include <cmath>
#include <string>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "meta/ChestDrops.h"
#include "meta/RewardActions.h"
#include "platform/engine/Time.h"
#include "profile/PlayerData.h"
#include "services/AdsManager.h"
#include "ui/EquipTutorial.h"
#include "ui/UIAdsLoading.h"
#include "ui/UIBack.h"
#include "ui/UIBank.h"
#include "ui/UICore.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIOutlets.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

// Runs the chest screen from closed chest to reveal. Show prepares the chest and resets the
// buttons, OnOpen opens it and reveals the content, and OnOk or OnClose leaves through Hide.
// OnMore asks for a video, whose pay-out calls Show again and then OnOpen after a short delay. The
// flags chest.opened, adsRequested, rewardTaken and doubleChestShown decide which taps count.
// Meanwhile update keeps the preview strip turning with items drawn separately from the chest's
// own reward.
bool tutorialActive() { return Core::UI && Core::UI->equipTutorial && Core::UI->equipTutorial->IsActive; }

const char* kindName(MoneyType type) { return type == MoneyType::Key2 ? "Key2" : "Key1"; }

std::string qualityBg(Quality q) {
  return Core::GameSettings ? Core::GameSettings->Icons.GetBackgroundByQuality(q) : std::string();
}

void setSprite(engine::Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

// A quality background: its sprite and its colour.
void setQuality(engine::Image* image, Quality q) {
  if (!image) return;
  image->sprite = qualityBg(q);
  if (Core::GameSettings) image->color = Core::GameSettings->GetQualityColor(q);
}

}  // namespace

// The two half-width shifts cancel inside fmod, so the wrapped value is start plus travel, and the
// result is that minus half a strip. With width 700, length 4 and start 100, timer 3 gives 625 and
// returns 275, while timer 3.6 gives 730, wraps to 30 and returns -320. A length or width of zero
// or less returns start unchanged.
float UIOpenCase::CellPosition(float start, float timer, float length, float stripWidth) {
  if (length <= 0.0f || stripWidth <= 0.0f) return start;
  float x = start + (timer / length) * stripWidth - stripWidth / 2.0f;
  const float half = stripWidth / 2.0f;
  x = std::fmod(x + half, stripWidth);
  // std::fmod keeps the sign of its first argument: a start of -280 at timer 0 leaves -280 here,
  // and adding 700 gives 420, which returns as 70.
  if (x < 0.0f) x += stripWidth;
  return x - half;
}

// True only while the tutorial runs and the Key1 counter still stands at zero. Show then hides the
// close button, which also stops BackAction from closing the unopened chest.
bool UIOpenCase::tutorialFirstChest(MoneyType type) {
  return tutorialActive() && type == MoneyType::Key1 && Core::Player &&
         Core::Player->NewBalance().Stats().Chest1Opened() == 0;
}

void UIOpenCase::Init() {
  engine::GameObject& obj = gameObject();
  titleField_ = WidgetAt<engine::Text>(obj, "panel/title");
  chestImage_ = WidgetAt<engine::Image>(obj, "panel/chest");
  for (int i = 0; i < Cells; ++i) {
    const std::string path = "panel/strip/cell" + std::to_string(i);
    cells_[static_cast<size_t>(i)] =
        Cell{WidgetAt<engine::RectTransform>(obj, path), WidgetAt<engine::Image>(obj, path + "/bg"),
             WidgetAt<engine::Image>(obj, path + "/icon"), 0.0f};
  }
  content_ = engine::WidgetTree::Find(obj, "panel/content");
  contentBg_ = WidgetAt<engine::Image>(obj, "panel/content/bg");
  contentIcon_ = WidgetAt<engine::Image>(obj, "panel/content/icon");
  contentName_ = WidgetAt<engine::Text>(obj, "panel/content/name");
  contentNumber_ = WidgetAt<engine::Text>(obj, "panel/content/number");
  btnOpen_ = engine::WidgetTree::Find(obj, "panel/btnOpen");
  priceFree_ = engine::WidgetTree::Find(obj, "panel/btnOpen/priceFree");
  priceKey_ = engine::WidgetTree::Find(obj, "panel/btnOpen/priceKey");
  priceHard_ = WidgetAt<engine::Text>(obj, "panel/btnOpen/priceHard");
  btnOk_ = engine::WidgetTree::Find(obj, "panel/btnOk");
  btnMore_ = engine::WidgetTree::Find(obj, "panel/btnMore");
  btnClose_ = engine::WidgetTree::Find(obj, "panel/btnClose");
  WireButton(obj, "panel/btnOpen", [this] { OnOpen(); });
  WireButton(obj, "panel/btnOk", [this] { OnOk(); });
  WireButton(obj, "panel/btnMore", [this] { OnMore(); });
  WireButton(obj, "panel/btnClose", [this] { OnClose(); });
}

void UIOpenCase::Show(MoneyType chestType, ChestOpenType openType, Price hardPrice) {
  SetShown(btnClose_, true);
  // Must come before refreshPrice and fillCell, which read the open type, price and chest type
  // from chest, not from the parameters.
  chest.Prepare(chestType, openType, hardPrice);
  SetText(titleField_, Tr(chestType == MoneyType::Key2 ? "chest_key2_title" : "chest_key1_title"));
  setSprite(chestImage_, std::string("chest_closed_") + kindName(chestType));
  // doubleChestShown is left alone here and reset in Hide, so a chest shown by OnMore's pay-out
  // does not offer another video.
  rewardTaken = false;
  UIOutlets::Sound("ChestShow");
  adsRequested = false;
  SetShown(btnMore_, false);
  SetShown(btnOk_, false);
  SetShown(content_, false);
  SetShown(btnOpen_, true);
  refreshPrice();
  for (Cell& cell : cells_) fillCell(cell);
  if (tutorialFirstChest(chestType)) SetShown(btnClose_, false);
  UIBase::Show();
}

void UIOpenCase::refreshPrice() {
  SetShown(priceFree_, chest.openType == ChestOpenType::Ads);
  SetShown(priceKey_, chest.openType == ChestOpenType::Key);
  if (priceHard_) {
    SetShown(&priceHard_->gameObject(), chest.openType == ChestOpenType::Hard);
    SetText(priceHard_, Utils::NumberWithSpacec(chest.hardPrice.priceValue));
  }
}

void UIOpenCase::fillCell(Cell& cell) {
  if (!Core::GameSettings) return;
  const ChestsData& chests = Core::GameSettings->Chests;
  const EquipItemContainer item =
      ChestDrops::GetRandomItemByQuality(chests, ChestDrops::GetRandomQualityForCasePreview(chests, chest.chestType));
  // Takes the quality of the item that came back, not the one asked for, so background and icon
  // agree.
  setQuality(cell.bg, ChestDrops::ContentQuality(item));
  setSprite(cell.icon, ChestDrops::ContentIcon(item));
}

void UIOpenCase::OnOpen() {
  // A repeated tap, or one made while a video is pending, must not reach chest.Open, which both
  // pays and grants.
  if (chest.opened || adsRequested) return;
  const ChestOpening::Result result = chest.Open();
  // Too little hard currency brings up the popup's second button set and leaves the closed chest,
  // its price and its buttons in place for another try.
  if (result == ChestOpening::Result::NoHard) {
    if (Core::UI && Core::UI->noMoneyHard) Core::UI->noMoneyHard->Show(2);
    return;
  }
  if (result != ChestOpening::Result::Opened) return;
  SetShown(btnClose_, false);
  SetShown(btnOpen_, false);
  setSprite(chestImage_, std::string("chest_open_") + kindName(chest.chestType));
  showContent();
  SetShown(btnOk_, true);
  SetShown(btnMore_, chest.chestType == MoneyType::Key1 && !doubleChestShown);
  UIOutlets::Sound("ChestOpen");
}

void UIOpenCase::showContent() {
  SetShown(content_, true);
  const EquipItemContainer& item = chest.reward;
  if (item.weapon || item.equipItem) {
    const Quality q = ChestDrops::ContentQuality(item);
    setQuality(contentBg_, q);
    setSprite(contentIcon_, ChestDrops::ContentIcon(item));
    SetText(contentName_, Tr(ChestDrops::ContentNameKey(item)));
    if (contentName_ && Core::GameSettings) contentName_->color = Core::GameSettings->GetQualityColor(q);
    if (contentNumber_) SetShown(&contentNumber_->gameObject(), false);
    return;
  }
  // Nothing of the drawn quality or below: the substitute reward, already granted.
  if (!Core::GameData) return;
  Reward& substitute = Core::GameData->CaseSettings.advHardReward;
  RewardActions::InitRandomReward(substitute);
  setQuality(contentBg_, Quality::q1);
  setSprite(contentIcon_, RewardActions::Icon(substitute));
  SetText(contentName_, "");
  const bool number = substitute.type == RewardType::MoneySoft || substitute.type == RewardType::MoneyHard ||
                      substitute.type == RewardType::MoneySoftByLevel;
  if (contentNumber_) {
    SetShown(&contentNumber_->gameObject(), number);
    SetText(contentNumber_, Utils::NumberWithSpacec(RewardActions::FinalNumber(substitute)));
  }
}

void UIOpenCase::OnOk() {
  if (!chest.opened || rewardTaken) return;
  rewardTaken = true;
  // Both values are read before Hide, which empties chest.reward. The rate prompt after it needs
  // an item of a quality above q3.
  const Quality q = ChestDrops::ContentQuality(chest.reward);
  const bool item = chest.reward.weapon || chest.reward.equipItem;
  Hide();
  if (item && static_cast<int>(q) > static_cast<int>(Quality::q3) && UIOutlets::TriggerRatePrompt)
    UIOutlets::TriggerRatePrompt("open_case");
}

void UIOpenCase::OnClose() {
  if (chest.opened) return;
  Hide();
  if (tutorialActive() && Core::UI) {
    if (Core::UI->back) Core::UI->back->Show();
    if (Core::UI->moneyButtons) Core::UI->moneyButtons->Show();
  }
}

void UIOpenCase::OnMore() {
  if (!chest.opened || doubleChestShown || adsRequested) return;
  doubleChestShown = true;
  rewardTaken = true;
  SetShown(btnMore_, false);
  auto* ads = Core::UI ? dynamic_cast<UIAdsLoading*>(Core::UI->loadingAds) : nullptr;
  if (!ads) {
    engine::Log::warning("UIOpenCase: no advertisement screen for a second chest");
    return;
  }
  // Set only once an advertisement screen is known to exist, because the callbacks below and Show
  // are what clear it. Until then OnOpen and OnMore ignore taps.
  adsRequested = true;
  const MoneyType type = chest.chestType;
  const Price price = chest.hardPrice;
  // The video may outlast this screen, so the callbacks hold a component reference and test get()
  // instead of capturing this.
  auto self = gameObject().getComponentRef<UIOpenCase>();
  ads->ShowAds(
      AdsPlacement::rewarded, std::string("chest_") + kindName(type),
      [self, type, price] {
        UIOpenCase* screen = self.get();
        if (!screen) return;
        screen->adsRequested = false;
        // A fresh chest on the same screen, opened by itself a moment later.
        screen->Show(type, ChestOpenType::Ads, price);
        // If the player opens the chest within the delay, the chest.opened test in OnOpen makes
        // this call do nothing. If the screen was closed meanwhile, Active stops it.
        Core::WaitBefore(MoreDelay, [self] {
          if (UIOpenCase* s = self.get(); s && s->Active) s->OnOpen();
        });
      },
      [self] {
        // No pay-out: the first chest stays granted and the screen as it was.
        if (UIOpenCase* screen = self.get()) screen->adsRequested = false;
      });
}

bool UIOpenCase::BackAction() {
  // The back key acts as the close button before the open and as OK after it.
  if (chest.opened)
    OnOk();
  else if (btnClose_ && btnClose_->activeSelf())
    OnClose();
  // Returned even when neither branch acted, as when the tutorial hides the close button of an
  // unopened chest.
  return true;
}

void UIOpenCase::Hide() {
  if (!Active) return;
  UIBase::Hide();
  doubleChestShown = false;
  // Its records belong to the catalogues, which a restart loads again.
  chest.reward = {};
  if (Core::UI)
    if (auto* bank = dynamic_cast<UIBank*>(Core::UI->bank)) bank->HideChestPointer();
}

void UIOpenCase::update() {
  if (!Active) return;
  // Recorded once, since the loop below overwrites the same offsets and a later reading would take
  // moved positions as starts. Each start is the midpoint of the left and right offsets.
  if (!startRecorded) {
    for (size_t i = 0; i < cells_.size(); ++i)
      startPositions[i] = cells_[i].rt ? (cells_[i].rt->offsetMin.x + cells_[i].rt->offsetMax.x) / 2.0f : 0.0f;
    startRecorded = true;
  }
  // A full turn moves a cell by exactly one strip width, so the timer's wrap from animationLength
  // to 0 causes no jump.
  rulletAnimationTimer = std::fmod(rulletAnimationTimer + engine::Time::deltaTime(), animationLength);
  for (size_t i = 0; i < cells_.size(); ++i) {
    Cell& cell = cells_[i];
    if (!cell.rt) continue;
    const float x = CellPosition(startPositions[i], rulletAnimationTimer, animationLength, width);
    const float half = (cell.rt->offsetMax.x - cell.rt->offsetMin.x) / 2.0f;
    cell.rt->offsetMin.x = x - half;
    cell.rt->offsetMax.x = x + half;
    // Cells travel to the right, so a change from positive to negative marks the wrap at the right
    // edge, where a new item is drawn. Crossing the middle changes sign the other way, and last
    // starts at 0, so the first frame refills nothing.
    if (cell.last > 0.0f && x < 0.0f) fillCell(cell);
    cell.last = x;
  }
}

}  // namespace volley
