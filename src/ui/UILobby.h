// UILobby: the home screen between matches: the buttons to every other screen, the attention
// markers, the opening sequence (one automatic popup, a pointing hand), the equipment tutorial's
// overlays and the match start.
#pragma once

#include <functional>

#include "ui/UIBase.h"

namespace volley::engine {
class Button;
class GameObject;
}  // namespace volley::engine

namespace volley {

class InstagramButton;
class OffersContainer;

// Children of the same names as the fields below ("btnQuests/attentionQuests",
// "rightPanel/instagramBtn", "btnShop/shopTutorialHand", …: a marker or hand rides on its
// button, so it comes forward with it). Opening (Show, from hidden), in order: the quests marker
// and the achievements, the right panel, the first-launch flag cleared, the automatic popup on
// the next frame, the overlay and hands hidden, then at most one pointing hand.
class UILobby : public UIBase {
 public:
  static constexpr float StartDelay = 0.2f;    // seconds between the play tap and the match start
  static constexpr float CloseUpDelay = 0.1f;  // before the weapons and skins close-ups
  static constexpr const char* MissionHandKey = "MissionHandShowTimes";
  static constexpr int MissionHandLimit = 5;    // the quests hand shows this often over a profile's life
  static constexpr int ShopHandChestLimit = 2;  // first-kind chests opened up to which the shop hand points

  // What managers outside the interface tell the lobby; an empty one reads as false or does
  // nothing. The composition root connects them.
  struct Queries {
    std::function<bool()> questsHaveActions;   // QuestsManager::HasActions()
    std::function<bool()> trophyHasRewards;    // UITrophyRoad::HasNotTakenRewards()
    std::function<bool()> showOfferFirstTime;  // TriggerOfferPopup(): whether an offer popped up
    std::function<void()> loadAchProgress;     // AchManager::LoadAchProgress()
  };
  static Queries queries;

  engine::Button* btnPlay = nullptr;
  engine::Button* btnQuests = nullptr;
  engine::Button* btnShop = nullptr;
  engine::Button* equipBtn = nullptr;
  engine::GameObject* attentionQuests = nullptr;
  engine::GameObject* trophyAttention = nullptr;
  engine::GameObject* shopAlert = nullptr;
  InstagramButton* instagramBtn = nullptr;
  engine::GameObject* freeMoneyAds = nullptr;
  engine::GameObject* shareBtn = nullptr;  // always hidden
  engine::GameObject* offerwallBtn = nullptr;
  engine::GameObject* tutorialOverlay = nullptr;
  engine::GameObject* shopTutorialHand = nullptr;
  engine::GameObject* equipTutorialHand = nullptr;
  engine::GameObject* missionsTutorialHand = nullptr;
  bool lastIsOnline = true;
  OffersContainer* offersContainer = nullptr;  // shop: the child "offersContainer"

  void Init() override;
  void Show() override;
  // The play button is unclickable until the match starts StartDelay later; a second start
  // asked for meanwhile (a double tap on any play button) is refused.
  void StartTheGame(bool isOnline, bool silent);
  void StartTheGame() { StartTheGame(lastIsOnline, false); }
  void StartTheGameSilent() { StartTheGame(lastIsOnline, true); }
  bool StartPending() const { return starting_; }
  // The automatic offer popup of the lobby's opening (the first showing of an offer): true when
  // one popped up.
  bool TriggerOfferPopup();

  void SetTutorialOverlayShop();
  void SetTutorialOverlayEquip();
  void SetShopHandActive(bool active);
  void SetMissionsHandActive(bool active);
  void OpenQuests();
  // The shop alert (either kind of key held) and the trophy marker, on every profile change.
  void RefreshMarkers();

  void onDestroy() override;

 private:
  void autoPopup();
  void pointerHand();
  void raiseOverTutorialOverlay(engine::Button* button, engine::GameObject* hand);
  bool starting_ = false;
  const void* subscribedPlayer_ = nullptr;  // compared only
};

}  // namespace volley
