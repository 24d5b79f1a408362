// UISkins: the entries, the refresh with its ordering, and the two ways to buy.
#include "ui/UISkins.h"

#include <algorithm>
#include <cmath>

#include "catalogues/GameData.h"
#include "catalogues/GameSettings.h"
#include "catalogues/SkinData.h"
#include "core/Core.h"
#include "core/Utils.h"
#include "platform/engine/Engine.h"
#include "profile/PlayerData.h"
#include "services/Localization.h"
#include "ui/UICore.h"
#include "ui/UINoMoney.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIOutlets.h"
#include "ui/UIText.h"
#include "ui/UIWidgets.h"

namespace volley {

namespace {

using engine::GameObject;

// Lists the catalogue's skins as scrolling entries, previews the chosen one and sells it. Init
// binds the widgets and buildEntries creates the entries; items stays in catalogue order, while
// order holds indexes into it in display order. chosenSkinId is the state the methods share: Show
// and a tap set it, the buy handlers act on it, and updateUI redraws the entries, the info panel
// and the lobby fighter from it. layout then turns order and the scroll position into visible
// slots. On opening, updateUI must run before ScrollPositionOf, because it settles the order.
GameObject& part(GameObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax) {
  GameObject& obj = engine::Engine::current().createObject(name, &parent);
  auto& r = obj.addComponent<engine::RectTransform>();
  r.anchorMin = amin;
  r.anchorMax = amax;
  return obj;
}

engine::Text& textPart(GameObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax, float size) {
  auto& t = part(parent, name, amin, amax).addComponent<engine::Text>();
  t.fontSize = size;
  return t;
}

engine::Image& imagePart(GameObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax, const char* sprite) {
  auto& img = part(parent, name, amin, amax).addComponent<engine::Image>();
  img.sprite = sprite;
  // The pictures lie over the entry's button and must not take the touches meant for it.
  img.raycastTarget = false;
  return img;
}

const std::string& moneyIcon(MoneyType type) {
  // The function returns a reference, so the empty name has to outlive the call. A price that is
  // neither hard nor soft money gets this name.
  static const std::string none;
  if (!Core::GameSettings) return none;
  const UIIcons& icons = Core::GameSettings->Icons;
  return type == MoneyType::Hard ? icons.HardMoneySmall : type == MoneyType::Soft ? icons.SoftMoneySmall : none;
}

int profileLevel() { return Core::Player ? Core::Player->NewBalance().lv : 0; }

}  // namespace

void UISkins::Init() {
  // A restart (the profile reset) runs the root's Init again on the same screens: wired once.
  if (wired_) return;
  wired_ = true;
  GameObject& obj = gameObject();
  GameObject* list = engine::WidgetTree::Find(obj, "list");
  list_ = list ? list->getComponent<engine::ScrollRect>() : nullptr;
  content_ = list ? engine::WidgetTree::Find(*list, "content") : nullptr;
  buyArea_ = engine::WidgetTree::Find(obj, "info/buy");
  lockArea_ = engine::WidgetTree::Find(obj, "info/lock");
  buyPrice_ = WidgetAt<engine::Text>(obj, "info/buy/btnBuy/price");
  buyCurrency_ = WidgetAt<engine::Image>(obj, "info/buy/btnBuy/currency");
  lockLevel_ = WidgetAt<engine::Text>(obj, "info/lock/level");
  buyNowPrice_ = WidgetAt<engine::Text>(obj, "info/lock/btnBuyNow/price");
  name_ = WidgetAt<engine::Text>(obj, "info/name");
  quality_ = WidgetAt<engine::Text>(obj, "info/quality");
  noPerks_ = engine::WidgetTree::Find(obj, "info/noPerks");
  WireButton(obj, "info/buy/btnBuy", [this] { OnBuy(); });
  WireButton(obj, "info/lock/btnBuyNow", [this] { OnBuyNow(); });
  for (int k = 0; k < PerkSlots; ++k) {
    heroPerksUI[static_cast<size_t>(k)].Bind(obj, "info/perks/perk" + std::to_string(k));
    heroPerksUI[static_cast<size_t>(k)].Clear();
  }
  SetShown(buyArea_, false);
  SetShown(lockArea_, false);
  buildEntries();
  if (Core::Localization) {
    // The object subscribed to is remembered, so that onDestroy can tell whether it is still the
    // current one.
    subscribedTo_ = Core::Localization;
    subscribedTo_->OnLanguageChanged.add(this, &UISkins::fillTexts);
  }
}

void UISkins::onDestroy() {
  // The handler is removed only while Core still holds the same object; after a replacement the
  // old pointer may no longer be valid and is just forgotten.
  if (subscribedTo_ && Core::Localization == subscribedTo_)
    subscribedTo_->OnLanguageChanged.remove(this, &UISkins::fillTexts);
  subscribedTo_ = nullptr;
}

void UISkins::buildEntries() {
  items.clear();
  order.clear();
  if (!content_ || !Core::GameData) return;
  items.reserve(Core::GameData->Skins.size());
  for (const SkinData& skin : Core::GameData->Skins) {
    GameObject& e = engine::Engine::current().createObject("skin" + std::to_string(skin.id), content_);
    e.addComponent<engine::RectTransform>();
    UISkinItem item;
    item.itemId = skin.id;
    item.obj = &e;
    item.qualityBg = &e.addComponent<engine::Image>();
    if (Core::GameSettings) {
      item.qualityBg->sprite = Core::GameSettings->Icons.GetBackgroundByQuality(skin.quality);
      const glm::vec4 q = Core::GameSettings->GetQualityColor(skin.quality);
      // The quality colour is darkened for the background: a channel of 0.8 becomes 0.44. Alpha is
      // fixed at 1, whatever the quality colour has.
      item.qualityBg->color = {q.r * 0.55f, q.g * 0.55f, q.b * 0.55f, 1.0f};
    }
    item.btn = &e.addComponent<engine::Button>();
    // The chosen entry glows; the picture and texts stay readable through it.
    engine::Image& chosen = imagePart(e, "chosen", {0.0f, 0.0f}, {1.0f, 1.0f}, "outline");
    chosen.color = {1.0f, 0.72f, 0.1f, 0.35f};
    item.chosenBg = &chosen.gameObject();
    item.icon = &imagePart(e, "icon", {0.1f, 0.3f}, {0.9f, 0.92f}, "");
    item.icon->sprite = skin.icon;
    item.quality = &textPart(e, "quality", {0.0f, 0.88f}, {1.0f, 1.0f}, 22.0f);
    engine::Image& lock = imagePart(e, "lock", {0.35f, 0.45f}, {0.65f, 0.75f}, "lock");
    lock.color = {0.05f, 0.05f, 0.08f, 0.7f};
    item.lock = &lock.gameObject();
    item.levelLock = &textPart(e, "levelLock", {0.0f, 0.14f}, {1.0f, 0.3f}, 24.0f);
    item.hardPrice = &textPart(e, "hardPrice", {0.3f, 0.0f}, {1.0f, 0.15f}, 24.0f);
    item.price = &textPart(e, "price", {0.3f, 0.0f}, {1.0f, 0.28f}, 28.0f);
    item.price->text = Utils::NumberWithSpacec(skin.price.priceValue);
    item.hardPrice->text = Utils::NumberWithSpacec(skin.GetHardPrice().priceValue);
    item.currency = &imagePart(e, "currency", {0.02f, 0.02f}, {0.28f, 0.26f}, "");
    item.currency->sprite = moneyIcon(skin.price.priceType);
    item.currency->color = skin.price.priceType == MoneyType::Hard ? glm::vec4{0.45f, 0.8f, 1.0f, 1.0f}
                                                                   : glm::vec4{1.0f, 0.8f, 0.2f, 1.0f};
    // The listener keeps the skin's id and not a pointer to the local item, which is copied into
    // items and gone after this pass.
    const int32_t id = skin.id;
    item.btn->addListener([this, id] { OnItem(id); });
    // The index is taken before the push, so it is the one the new item gets. Display order starts
    // out as catalogue order.
    order.push_back(items.size());
    items.push_back(item);
  }
  fillTexts();
  layout();
}

// Writes the texts that depend on the language, at build time and on each language change. The
// info panel has translated texts as well, so an open screen is refreshed through updateUI,
// without sorting.
void UISkins::fillTexts() {
  if (!Core::GameData) return;
  for (UISkinItem& item : items) {
    const SkinData& skin = Core::GameData->GetSkin(item.itemId);
    SetText(item.quality, Tr(GameSettings::GetQualityLocalization(skin.quality)));
    // levelLock counts from zero and the player reads levels from one: a lock of 4 shows as level
    // 5 and opens when the profile's level value reaches 4.
    SetText(item.levelLock, FormatText(Tr("ingame_level"), {std::to_string(skin.levelLock + 1)}));
  }
  if (Active) updateUI(false);
}

const UISkinItem* UISkins::Item(int32_t skinId) const {
  for (const UISkinItem& item : items)
    if (item.itemId == skinId) return &item;
  return nullptr;
}

// Maps a place in the display order to 0 … 1: place 2 of 5 entries gives 2 / 4 = 0.5. Fewer than
// two entries, which would divide by zero or less, and an unknown skin give 0.
float UISkins::ScrollPositionOf(int32_t skinId) const {
  if (order.size() < 2) return 0.0f;
  for (size_t place = 0; place < order.size(); ++place)
    if (items[order[place]].itemId == skinId) return static_cast<float>(place) / static_cast<float>(order.size() - 1);
  return 0.0f;
}

// Scrolls by whole entries: the position picks the first visible place, and entries outside the
// window are hidden. With 10 entries of which 4 do not fit, position 0.5 gives first = 2, so place
// 2 lands in slot 0 and places 0 and 1 are hidden.
void UISkins::layout() {
  const float scroll = list_ ? list_->horizontalNormalizedPosition() : 0.0f;
  // Kept for lateUpdate, which lays out again only when the scroll position differs from this one.
  laidOutAt_ = scroll;
  const int hidden = std::max(0, static_cast<int>(order.size()) - VisibleEntries);
  const int first = static_cast<int>(std::lround(scroll * static_cast<float>(hidden)));
  for (size_t place = 0; place < order.size(); ++place) {
    UISkinItem& item = items[order[place]];
    const int slot = static_cast<int>(place) - first;
    SetShown(item.obj, slot >= 0 && slot < VisibleEntries);
    auto* r = item.obj->getComponent<engine::RectTransform>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {0.0f, 1.0f};
    // Both anchors sit on the left edge, so the offsets are distances from there. The inset of 8
    // on each side leaves 16 between neighbours.
    r->offsetMin = {static_cast<float>(slot) * EntryWidth + 8.0f, 8.0f};
    r->offsetMax = {static_cast<float>(slot + 1) * EntryWidth - 8.0f, -8.0f};
  }
}

void UISkins::lateUpdate() {
  if (list_ && list_->horizontalNormalizedPosition() != laidOutAt_) layout();
}

// Takes an index into items, not a place in the list. The others keep their relative order: moving
// 2 in 0, 1, 2, 3 gives 2, 0, 1, 3.
void UISkins::moveToFront(size_t item) {
  auto it = std::find(order.begin(), order.end(), item);
  if (it == order.end()) return;
  order.erase(it);
  order.insert(order.begin(), item);
}

void UISkins::Show() {
  const bool wasActive = Active;
  UIBase::Show();
  // A repeated Show on an open screen must not throw away the player's choice and scroll position.
  if (wasActive) return;
  chosenSkinId = Core::Player ? Core::Player->NewBalance().CurrentSkin() : 0;
  // Sorting happens only on opening. It comes before the scroll position is worked out, as that
  // depends on the chosen skin's place in order.
  updateUI(true);
  if (list_) list_->setHorizontalNormalizedPosition(ScrollPositionOf(chosenSkinId));
  layout();
}

void UISkins::Hide() {
  // Without this, hiding a closed screen would spawn the lobby fighter again.
  if (!Active) return;
  UIBase::Hide();
  returnToEquip = false;
  // The preview ends: the lobby fighter wears the profile's skin again.
  if (UIOutlets::SpawnLobbyCharacter && Core::Player)
    UIOutlets::SpawnLobbyCharacter(Core::Player->NewBalance().CurrentSkin(), Core::Player->CurrentWeapon());
}

// Returns true when it has handled the key itself, by going back to the Equip state. The flag is
// cleared first, so it serves for one return only.
bool UISkins::BackAction() {
  if (!returnToEquip || !Core::UI) return false;
  returnToEquip = false;
  Core::UI->SetState(UIState::Equip);
  return true;
}

void UISkins::OnItem(int32_t skinId) {
  chosenSkinId = skinId;
  // No sorting on a tap, so the entries do not change places under the player's finger.
  updateUI(false);
}

void UISkins::updateUI(bool sort) {
  if (!Core::GameData || !Core::Player) return;
  PlayerData& player = *Core::Player;
  const int level = profileLevel();
  std::vector<size_t> firsts;
  // Runs from the last item to the first because each move puts an item in front of those moved
  // earlier. With items 1 and 3 owned, 3 moves first and then 1, which leaves 1, 3, 0, 2, 4 in
  // catalogue order.
  for (size_t k = items.size(); k-- > 0;) {
    UISkinItem& item = items[k];
    const SkinData& skin = Core::GameData->GetSkin(item.itemId);
    const bool owned = player.HasSkin(skin.id);
    const bool locked = level < skin.levelLock;
    const bool offer = skin.price.priceType == MoneyType::Offer;
    const bool open = owned || offer;
    // An entry shows either the lock or the price, never both; an owned or offer skin shows
    // neither. A soft-priced skin with levelLock 4 that is not owned shows the lock at level 2 and
    // the price at level 4.
    const bool lockShown = locked && !owned && !offer;
    SetShown(item.chosenBg, skin.id == chosenSkinId);
    SetShown(item.lock, lockShown);
    if (item.levelLock) SetShown(&item.levelLock->gameObject(), lockShown);
    if (item.hardPrice) SetShown(&item.hardPrice->gameObject(), lockShown);
    const bool priceShown = !open && !locked;
    if (item.price) SetShown(&item.price->gameObject(), priceShown);
    if (item.currency) SetShown(&item.currency->gameObject(), priceShown);
    // Open skins in full colour; the rest as a silhouette.
    if (item.icon) item.icon->color = open ? glm::vec4{1.0f} : glm::vec4{0.0f, 0.0f, 0.0f, 0.4f};
    if (sort && owned) moveToFront(k);
    if (skin.price.priceType == MoneyType::Hard || offer) firsts.push_back(k);
    // The rest of the pass fills the shared info panel, so it runs for the chosen skin alone.
    if (skin.id != chosenSkinId) continue;
    SetShown(buyArea_, priceShown);
    SetShown(lockArea_, lockShown);
    SetText(lockLevel_, FormatText(Tr("ingame_level"), {std::to_string(skin.levelLock + 1)}));
    SetText(buyPrice_, Utils::NumberWithSpacec(skin.price.priceValue));
    if (buyCurrency_) buyCurrency_->sprite = moneyIcon(skin.price.priceType);
    // Choosing an owned skin puts it on at once; one that is not owned is only previewed. The
    // comparison avoids choosing the skin already worn.
    if (owned && player.NewBalance().CurrentSkin() != skin.id) player.ChooseSkin(skin.id);
    if (lockShown) SetText(buyNowPrice_, Utils::NumberWithSpacec(skin.GetHardPrice().priceValue));
  }
  // Done after the loop so that hard-priced and offer skins end up ahead of the owned ones. firsts
  // was filled from the back, so these too come out in catalogue order.
  for (size_t k : firsts) moveToFront(k);
  layout();
  const SkinData& chosen = Core::GameData->GetSkin(chosenSkinId);
  for (PerkItemUI& p : heroPerksUI) p.Clear();
  size_t k = 0;
  for (const SkinPerk& perk : chosen.perks) {
    if (k >= heroPerksUI.size()) break;
    heroPerksUI[k++].Set(perk.perk, perk.level);
  }
  SetShown(noPerks_, chosen.perks.empty());
  SetText(name_, Tr(chosen.skinNameKey()));
  SetText(quality_, Tr(GameSettings::GetQualityLocalization(chosen.quality)));
  if (quality_ && Core::GameSettings) quality_->color = Core::GameSettings->GetQualityColor(chosen.quality);
  // The lobby fighter wears the chosen skin even when it is not owned; Hide puts the profile's
  // skin back.
  if (UIOutlets::SpawnLobbyCharacter) UIOutlets::SpawnLobbyCharacter(chosenSkinId, player.CurrentWeapon());
}

// Called only after the payment has gone through. The skin is unlocked before it is chosen, and
// the refresh does not sort, so the bought entry keeps its place.
void UISkins::unlockAndWear(const SkinData& skin) {
  Core::Player->UnlockSkin(skin.id, "skins_store");
  Core::Player->ChooseSkin(skin.id);
  updateUI(false);
}

void UISkins::OnBuy() {
  if (!Core::GameData || !Core::Player) return;
  const SkinData& skin = Core::GameData->GetSkin(chosenSkinId);
  if (skin.id != chosenSkinId) return;  // a skin the catalogue no longer has
  PlayerData& player = *Core::Player;
  // The level and ownership are checked again here, before any money is spent, and not left to the
  // button's visibility.
  if (profileLevel() < skin.levelLock || player.HasSkin(skin.id)) return;
  // Offer-priced skins come from their offer, never for currency here.
  if (skin.price.priceType != MoneyType::Soft && skin.price.priceType != MoneyType::Hard) return;
  // SpendMoney both tests and pays: a true result means the price is taken and the skin is due. On
  // false the popup for the matching currency opens.
  if (player.SpendMoney(skin.price, "buy", skin.analyticsName())) {
    unlockAndWear(skin);
    return;
  }
  if (!Core::UI) return;
  if (skin.price.priceType == MoneyType::Hard) {
    if (Core::UI->noMoneyHard) Core::UI->noMoneyHard->Show();
  } else if (Core::UI->noMoney) {
    Core::UI->noMoney->Show();
  }
}

// Buys a skin ahead of its level, so unlike OnBuy it has no level check and takes the price from
// GetHardPrice.
void UISkins::OnBuyNow() {
  if (!Core::GameData || !Core::Player) return;
  const SkinData& skin = Core::GameData->GetSkin(chosenSkinId);
  PlayerData& player = *Core::Player;
  if (skin.id != chosenSkinId || player.HasSkin(skin.id)) return;
  const Price price = skin.GetHardPrice();
  // Too little money is answered before any spending is tried; the skin is handed over only if
  // SpendMoney then succeeds as well.
  if (!player.EnoughMoney(price)) {
    if (Core::UI && Core::UI->noMoneyHard) Core::UI->noMoneyHard->Show();
    return;
  }
  if (player.SpendMoney(price, "buy", skin.analyticsName())) unlockAndWear(skin);
}

}  // namespace volley
