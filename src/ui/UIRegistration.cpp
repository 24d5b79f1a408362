// UIRegistration: factories and the root's start.
#include "ui/UIRegistration.h"

#include <algorithm>
#include <string>

#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "ui/CloseButton.h"
#include "ui/EquipTutorial.h"
#include "ui/FreeCurrencyButton.h"
#include "ui/HitDamageUI.h"
#include "ui/ImageSpriteAnimation.h"
#include "ui/InstagramButton.h"
#include "ui/KillsActionsUI.h"
#include "ui/LobbyCamera.h"
#include "ui/LobbyCharacterManager.h"
#include "ui/LookAtCamera.h"
#include "ui/ScrollButton.h"
#include "ui/UIAdsLoading.h"
#include "ui/UIAnimation.h"
#include "ui/UIBack.h"
#include "ui/UIBossFightMenu.h"
#include "ui/UIChoosePerk.h"
#include "ui/UIConfirmGameBonusAds.h"
#include "ui/UICore.h"
#include "ui/UIDailyBonus.h"
#include "ui/UIGame.h"
#include "ui/UIGameMenu.h"
#include "ui/UIGameModes.h"
#include "ui/UIGameResults.h"
#include "ui/UIGameRewardsArena.h"
#include "ui/UIGameRewardsBR.h"
#include "ui/UIGameRewardsIO.h"
#include "ui/UIInputTutorial.h"
#include "ui/UILeaderboards.h"
#include "ui/UILevelUp.h"
#include "ui/UILifeForAds.h"
#include "ui/UILobby.h"
#include "ui/UIMatchButton.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UINoMoney.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIPerkInfo.h"
#include "ui/UIPlayerLevel.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIPopupQuit.h"
#include "ui/UIRewardScreen.h"
#include "ui/UIStateButton.h"
#include "ui/UIStateScreen.h"
#include "ui/WeaponShopRotation.h"
// equip: equipment, skins, settings and rate-us
#include "ui/InventoryItemUI.h"
#include "ui/UIEquip.h"
#include "ui/UIEquipItem.h"
#include "ui/UIEquipUpgrade.h"
#include "ui/UIRateUs.h"
#include "ui/UISettings.h"
#include "ui/UISkinInfo.h"
#include "ui/UISkins.h"
// progress: quests, worlds, trophy road, miner, energy, achievements
#include "ui/LobbyProgressMarks.h"
#include "ui/UIAchievements.h"
#include "ui/UIGameWorlds.h"
#include "ui/UIMiner.h"
#include "ui/UINoEnergy.h"
#include "ui/UIQuests.h"
#include "ui/UITrophyRoad.h"
// shop
#include "ui/OfferButton.h"
#include "ui/OffersContainer.h"
#include "ui/ShopChestItem.h"
#include "ui/ShopPackButton.h"
#include "ui/UIBank.h"
#include "ui/UIGeneralOffer.h"
#include "ui/UIOpenCase.h"

namespace volley {

namespace {

using engine::Component;
using engine::GameObject;
using engine::Params;

// Connects component names used in templates with the code that creates those components, and
// starts the UI root. Each factory adds its component to the object first and then applies the
// template's parameters, so a parameter that is absent leaves the constructor's preset alone; this
// function does so for the settings shared by screens. Unknown words are logged with the object's
// name and do not stop the build. RegisterUIComponents fills the table, and once the objects exist
// FindUIRoot finds the UICore among them and StartUIRoot brings it to the Loading state.
void readScreen(UIBase& screen, const GameObject& obj, const Params& p) {
  screen.instaShow = p.getBool("instaShow", screen.instaShow);
  screen.hideOnStart = p.getBool("hideOnStart", screen.hideOnStart);
  // An absent animType keeps the type's own choice: UIPopupConfirm stays Popup unless its template
  // says otherwise. An unknown word warns and keeps it too.
  if (p.has("animType")) {
    const std::string kind = p.getString("animType");
    if (kind == "Simple")
      screen.animType = UIBase::AnimationType::Simple;
    else if (kind == "Popup")
      screen.animType = UIBase::AnimationType::Popup;
    else if (kind == "CanvasEnable")
      screen.animType = UIBase::AnimationType::CanvasEnable;
    else
      engine::Log::warning("screen '" + obj.name() + "': unknown animType '" + kind + "'");
  }
}

// For screens that need only the shared settings. The factory captures nothing, since T is fixed
// at compile time and the name is used just as the key.
template <class T>
void registerScreen(const char* name) {
  engine::Templates::RegisterComponent(name, [](GameObject& obj, const Params& p) -> Component& {
    T& screen = obj.addComponent<T>();
    readScreen(screen, obj, p);
    return screen;
  });
}

// The results after a match and the mode chooser's screens. A state screen's "states" and
// "modes" (GameMode names), when given, replace what the screen's own type presets.
template <class T>
void registerStateScreen(const char* name) {
  // The lambda keeps the pointer to the name, not a copy, and uses it in warnings at build time,
  // so callers must pass text that lives as long as the registration. The calls below pass string
  // literals.
  engine::Templates::RegisterComponent(name, [name](GameObject& obj, const Params& p) -> Component& {
    T& screen = obj.addComponent<T>();
    readScreen(screen, obj, p);
    // Testing for presence separates "not given", which keeps the presets, from "given", which
    // replaces them.
    if (p.has("states")) {
      // Cleared before adding, because AddState extends the set. A list holding only unknown names
      // therefore leaves the screen with no states.
      screen.states = 0;
      for (const std::string& state : p.getStrings("states")) {
        UIState s{};
        if (ParseUIState(state, s))
          screen.AddState(s);
        else
          engine::Log::warning(std::string(name) + " '" + obj.name() + "': unknown state '" + state + "'");
      }
    }
    if (p.has("modes")) {
      // Modes follow the same rule as states: a given list starts from nothing, and the names it
      // holds are added one by one.
      screen.modes = 0;
      for (const std::string& mode : p.getStrings("modes")) {
        bool known = false;
        // Names are matched by comparing with GameModeName of each listed mode. A new GameMode has
        // to be added to this list, or its name is reported as unknown.
        for (GameMode m : {GameMode::IO, GameMode::BattleRoyale, GameMode::BossFight, GameMode::Arena})
          if (mode == GameModeName(m)) {
            screen.AddMode(m);
            known = true;
          }
        // Reported after the inner loop, since a name is unknown only when none of the modes
        // matched it.
        if (!known) engine::Log::warning(std::string(name) + " '" + obj.name() + "': unknown mode '" + mode + "'");
      }
    }
    return screen;
  });
}

// The lobby's daily bonus, its free-currency and follow-us buttons, and the lobby scene's fighter
// and camera.
void registerLobbyComponents() {
  using engine::Templates;
  registerScreen<UIDailyBonus>("UIDailyBonus");
  registerScreen<UIRewardScreen>("UIRewardScreen");
  // The two free-currency buttons differ in type only; both take "place" from the template.
  Templates::RegisterComponent("FreeSoftButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<FreeSoftButton>();
    b.place = p.getString("place");
    return b;
  });
  Templates::RegisterComponent("FreeHardButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<FreeHardButton>();
    b.place = p.getString("place");
    return b;
  });
  Templates::RegisterPlainComponent<InstagramButton>("InstagramButton");
  Templates::RegisterPlainComponent<LobbyCharacterManager>("LobbyCharacterManager");
  // The target is stored as a name, not looked up here: the object it names may not be built yet
  // when this factory runs.
  Templates::RegisterComponent("LobbyCamera", [](GameObject& obj, const Params& p) -> Component& {
    auto& c = obj.addComponent<LobbyCamera>();
    c.targetName = p.getString("target");
    return c;
  });
}

// The first five can have their states and modes set by the template; the last two are plain
// screens, and a "states" entry on them is not read.
void registerResultScreens() {
  registerStateScreen<UIGameRewardsIO>("UIGameRewardsIO");
  registerStateScreen<UIGameRewardsBR>("UIGameRewardsBR");
  registerStateScreen<UIGameRewardsArena>("UIGameRewardsArena");
  registerStateScreen<UIGameModes>("UIGameModes");
  registerStateScreen<UIBossFightMenu>("UIBossFightMenu");
  registerScreen<UIGameResults>("UIGameResults");
  registerScreen<UILevelUp>("UILevelUp");
}

// equip: the equipment screens, the skins screen, the settings and the rate-us prompt.
void registerEquipScreens() {
  registerScreen<UIEquip>("UIEquip");
  registerScreen<UIEquipItem>("UIEquipItem");
  registerScreen<UIEquipUpgrade>("UIEquipUpgrade");
  registerScreen<UISkins>("UISkins");
  registerScreen<UISkinInfo>("UISkinInfo");
  registerScreen<UISettings>("UISettings");
  registerScreen<UIRateUs>("UIRateUs");
  // Not a screen, so it takes none of the shared screen settings.
  engine::Templates::RegisterPlainComponent<InventoryItemUI>("InventoryItemUI");
}

// The shop: chests, offers and packs.
void registerShop() {
  registerScreen<UIBank>("UIBank");
  registerScreen<UIOpenCase>("UIOpenCase");
  registerScreen<UIGeneralOffer>("UIGeneralOffer");
  engine::Templates::RegisterPlainComponent<OfferButton>("OfferButton");
  engine::Templates::RegisterPlainComponent<OffersContainer>("OffersContainer");
  engine::Templates::RegisterComponent("ShopChestItem", [](GameObject& obj, const Params& p) -> Component& {
    auto& item = obj.addComponent<ShopChestItem>();
    // Key1 is accepted silently and nothing is assigned for it, so the warning's "Key1 taken"
    // holds through the preset of ShopChestItem. Changing that preset changes what Key1 in a
    // template means.
    const std::string key = p.getString("keyType");
    if (key == "Key2")
      item.keyType = MoneyType::Key2;
    else if (key != "Key1")
      engine::Log::warning("ShopChestItem '" + obj.name() + "': unknown keyType '" + key + "', Key1 taken");
    // A missing price is 0 and a negative one is raised to 0: -5 becomes 0, 30 stays 30. The
    // currency is fixed to Hard.
    item.hardPrice = Price{MoneyType::Hard, std::max(0, p.getInt("hardPrice", 0))};
    return item;
  });
  engine::Templates::RegisterComponent("ShopPackButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& button = obj.addComponent<ShopPackButton>();
    // As with the chest's key, "soft" is the component's own preset: it is accepted without an
    // assignment, and an unknown kind warns and ends up the same.
    const std::string kind = p.getString("kind");
    if (kind == "hard")
      button.kind = ShopPackButton::Kind::Hard;
    else if (kind == "energy")
      button.kind = ShopPackButton::Kind::Energy;
    else if (kind != "soft")
      engine::Log::warning("ShopPackButton '" + obj.name() + "': unknown kind '" + kind + "', soft taken");
    button.index = p.getInt("index", 0);
    return button;
  });
}

}  // namespace

// The progress screens and the lobby's progress pieces.
static void registerProgressScreens() {
  registerScreen<UIQuests>("UIQuests");
  registerScreen<UIGameWorlds>("UIGameWorlds");
  registerScreen<UITrophyRoad>("UITrophyRoad");
  registerScreen<UIMiner>("UIMiner");
  registerScreen<UINoEnergy>("UINoEnergy");
  registerScreen<UIAchievements>("UIAchievements");
  registerScreen<UILeaderboards>("UILeaderboards");
  engine::Templates::RegisterPlainComponent<ButtonMiner>("ButtonMiner");
  engine::Templates::RegisterPlainComponent<FreeEnergyButton>("FreeEnergyButton");
  engine::Templates::RegisterPlainComponent<LobbyProgressMarks>("LobbyProgressMarks");
}

// Has to run before a template naming one of these components is built. Each name is registered in
// one place only, and the string must match the templates exactly, as it is the key and is not
// derived from the type.
void RegisterUIComponents() {
  registerResultScreens();
  registerLobbyComponents();
  registerEquipScreens();
  registerProgressScreens();
  registerShop();
  using engine::Templates;
  // RegisterPlainComponent is given no factory, so no parameter is read here for these types; one
  // that needs a template value has to move to RegisterComponent with its own lambda.
  Templates::RegisterPlainComponent<UICore>("UICore");
  Templates::RegisterPlainComponent<EquipTutorial>("EquipTutorial");
  Templates::RegisterPlainComponent<UIAnimation>("UIAnimation");
  Templates::RegisterPlainComponent<CloseButton>("CloseButton");
  Templates::RegisterPlainComponent<LookAtCamera>("LookAtCamera");
  // The base class is registered as well, so a template can have a simple screen with the shared
  // settings and no class of its own.
  registerScreen<UIBase>("UIBase");
  registerScreen<UIBack>("UIBack");
  registerScreen<UIMoneyButtons>("UIMoneyButtons");
  registerScreen<UIPopupConfirm>("UIPopupConfirm");
  registerScreen<UIPopupQuit>("UIPopupQuit");
  registerScreen<UINoMoney>("UINoMoney");
  registerScreen<UINoMoneyHard>("UINoMoneyHard");
  registerScreen<UILobby>("UILobby");
  registerScreen<UIGameMenu>("UIGameMenu");
  registerScreen<UIInputTutorial>("UIInputTutorial");
  registerScreen<UIGame>("UIGame");
  registerScreen<UIPlayerLevel>("UIPlayerLevel");
  registerScreen<UIPerkInfo>("UIPerkInfo");
  registerScreen<UIChoosePerk>("UIChoosePerk");
  registerScreen<UILifeForAds>("UILifeForAds");
  registerScreen<UIConfirmGameBonusAds>("UIConfirmGameBonusAds");
  registerScreen<UIAdsLoading>("UIAdsLoading");
  Templates::RegisterPlainComponent<HitDamageUI>("HitDamageUI");
  Templates::RegisterPlainComponent<KillsActionsUI>("KillsActionsUI");
  // Unlike registerStateScreen, this factory does not clear the set first: the names are added to
  // whatever UIStateScreen starts with. It also has "exceptArena" in place of a list of modes.
  Templates::RegisterComponent("UIStateScreen", [](GameObject& obj, const Params& p) -> Component& {
    auto& screen = obj.addComponent<UIStateScreen>();
    readScreen(screen, obj, p);
    for (const std::string& name : p.getStrings("states")) {
      UIState s{};
      // A misspelt state is skipped with a warning, and the other names in the list still count.
      if (ParseUIState(name, s))
        screen.AddState(s);
      else
        engine::Log::warning("UIStateScreen '" + obj.name() + "': unknown state '" + name + "'");
    }
    screen.exceptArena = p.getBool("exceptArena", false);
    return screen;
  });
  Templates::RegisterComponent("UIStateButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& button = obj.addComponent<UIStateButton>();
    // "state" is optional, since a button can instead name a screen to show or act as a back
    // button. Without the test, a button of those kinds could be warned about for a state it never
    // had.
    if (p.has("state")) {
      const std::string name = p.getString("state");
      UIState s{};
      if (ParseUIState(name, s))
        button.state = s;
      else
        engine::Log::warning("UIStateButton '" + obj.name() + "': unknown state '" + name + "'");
    }
    // The screen is kept by name, so the button does not depend on that screen having been built
    // first.
    button.showScreen = p.getString("show");
    button.back = p.getBool("back", false);
    return button;
  });
  Templates::RegisterComponent("UIMatchButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& button = obj.addComponent<UIMatchButton>();
    // The mode is expected to be given: there is no presence test, and a name outside these four
    // warns and leaves the button with its preset mode.
    const std::string name = p.getString("mode");
    if (name == "IO")
      button.mode = GameMode::IO;
    else if (name == "BattleRoyale")
      button.mode = GameMode::BattleRoyale;
    else if (name == "Arena")
      button.mode = GameMode::Arena;
    else if (name == "BossFight")
      button.mode = GameMode::BossFight;
    else
      engine::Log::warning("UIMatchButton '" + obj.name() + "': unknown mode '" + name + "'");
    return button;
  });
  Templates::RegisterComponent("ScrollButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<ScrollButton>();
    // The path is only stored here, for the same reason as other names: what it leads to may be
    // created later.
    b.scrollPath = p.getString("scroll");
    // The component's current value is passed as the fallback, so its default is written in one
    // place, in the class. fps and rotationSpeed below work the same way.
    b.position = p.getFloat("position", b.position);
    return b;
  });
  Templates::RegisterComponent("ImageSpriteAnimation", [](GameObject& obj, const Params& p) -> Component& {
    auto& a = obj.addComponent<ImageSpriteAnimation>();
    a.maskSprites = p.getStrings("sprites");
    a.fps = p.getFloat("fps", a.fps);
    return a;
  });
  Templates::RegisterComponent("WeaponShopRotation", [](GameObject& obj, const Params& p) -> Component& {
    auto& r = obj.addComponent<WeaponShopRotation>();
    r.rotationSpeed = p.getFloat("rotationSpeed", r.rotationSpeed);
    return r;
  });
}

// Gives null both when no engine is running and when the scene holds no UICore, so the caller must
// test the result before passing it to StartUIRoot.
UICore* FindUIRoot() {
  engine::Engine* engine = engine::Engine::tryCurrent();
  return engine ? engine->findObjectOfType<UICore>() : nullptr;
}

UICore& StartUIRoot(UICore& root) {
  // Published before the screens are initialized, because screen code reaches the root through
  // Core::UI, as UIQuests and UIRateUs do.
  Core::UI = &root;
  // References come before InitUIs, and the state is set last: setting it earlier would address
  // screens whose widgets and buttons are not wired yet.
  root.InitReferences();
  root.InitUIs();
  root.SetState(UIState::Loading);
  return root;
}

}  // namespace volley
