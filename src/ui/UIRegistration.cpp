// UIRegistration: factories and the root's start.
#include "ui/UIRegistration.h"

#include <string>

#include "core/Core.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Params.h"
#include "platform/engine/Templates.h"
#include "ui/CloseButton.h"
#include "ui/EquipTutorial.h"
#include "ui/ImageSpriteAnimation.h"
#include "ui/LookAtCamera.h"
#include "ui/ScrollButton.h"
#include "ui/UIAnimation.h"
#include "ui/UIBack.h"
#include "ui/UIChoosePerk.h"
#include "ui/UIGame.h"
#include "ui/HitDamageUI.h"
#include "ui/KillsActionsUI.h"
#include "ui/UICore.h"
#include "ui/UIGameMenu.h"
#include "ui/UIInputTutorial.h"
#include "ui/UILobby.h"
#include "ui/UIMoneyButtons.h"
#include "ui/UINoMoney.h"
#include "ui/UINoMoneyHard.h"
#include "ui/UIPopupConfirm.h"
#include "ui/UIPerkInfo.h"
#include "ui/UIPlayerLevel.h"
#include "ui/UIPopupQuit.h"
#include "ui/UIStateButton.h"
#include "ui/UIStateScreen.h"
#include "ui/WeaponShopRotation.h"

namespace volley {

namespace {

using engine::Component;
using engine::GameObject;
using engine::Params;

void readScreen(UIBase& screen, const GameObject& obj, const Params& p) {
  screen.instaShow = p.getBool("instaShow", screen.instaShow);
  screen.hideOnStart = p.getBool("hideOnStart", screen.hideOnStart);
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

template <class T>
void registerScreen(const char* name) {
  engine::Templates::RegisterComponent(name, [](GameObject& obj, const Params& p) -> Component& {
    T& screen = obj.addComponent<T>();
    readScreen(screen, obj, p);
    return screen;
  });
}

}  // namespace

void RegisterUIComponents() {
  using engine::Templates;
  Templates::RegisterPlainComponent<UICore>("UICore");
  Templates::RegisterPlainComponent<EquipTutorial>("EquipTutorial");
  Templates::RegisterPlainComponent<UIAnimation>("UIAnimation");
  Templates::RegisterPlainComponent<CloseButton>("CloseButton");
  Templates::RegisterPlainComponent<LookAtCamera>("LookAtCamera");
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
  Templates::RegisterPlainComponent<HitDamageUI>("HitDamageUI");
  Templates::RegisterPlainComponent<KillsActionsUI>("KillsActionsUI");
  Templates::RegisterComponent("UIStateScreen", [](GameObject& obj, const Params& p) -> Component& {
    auto& screen = obj.addComponent<UIStateScreen>();
    readScreen(screen, obj, p);
    for (const std::string& name : p.getStrings("states")) {
      UIState s{};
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
    if (p.has("state")) {
      const std::string name = p.getString("state");
      UIState s{};
      if (ParseUIState(name, s))
        button.state = s;
      else
        engine::Log::warning("UIStateButton '" + obj.name() + "': unknown state '" + name + "'");
    }
    button.showScreen = p.getString("show");
    button.back = p.getBool("back", false);
    return button;
  });
  Templates::RegisterComponent("ScrollButton", [](GameObject& obj, const Params& p) -> Component& {
    auto& b = obj.addComponent<ScrollButton>();
    b.scrollPath = p.getString("scroll");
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

UICore* FindUIRoot() {
  engine::Engine* engine = engine::Engine::tryCurrent();
  return engine ? engine->findObjectOfType<UICore>() : nullptr;
}

UICore& StartUIRoot(UICore& root) {
  Core::UI = &root;
  root.InitReferences();
  root.InitUIs();
  root.SetState(UIState::Loading);
  return root;
}

}  // namespace volley
