// UIBase: show, hide and the first set-up of a screen.
#include "ui/UIBase.h"

#include "core/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"
#include "ui/UIAnimation.h"
#include "ui/UICore.h"

namespace volley {

// Switches a screen on and off around one flag, Active. Show and Hide both run the one-time set-up
// first, which finds or adds the components they work on, and return early when the flag already
// has the wanted value, so onShow and onHide mark real changes. A CanvasEnable screen hides by its
// canvas alone and its object stays active.
std::string_view UIBase::ShowClip(AnimationType type) {
  return type == AnimationType::Popup ? "PopupShow" : "SimpleShow";
}

void UIBase::init() {
  if (inited) return;
  inited = true;
  engine::GameObject& obj = gameObject();
  rt = obj.getComponent<engine::RectTransform>();
  if (!rt) rt = &obj.addComponent<engine::RectTransform>();
  rt->stretch();
  Active = true;
  cnvGroup = obj.getComponent<engine::CanvasGroup>();
  if (!cnvGroup) cnvGroup = &obj.addComponent<engine::CanvasGroup>();
  cnv = obj.getComponent<engine::Canvas>();
  if (!cnv && animType == AnimationType::CanvasEnable) cnv = &obj.addComponent<engine::Canvas>();
  anim = obj.getComponent<UIAnimation>();
  if (!anim) anim = &obj.addComponent<UIAnimation>();
  // Active was set to true above so that this Hide gets past its own guard; inited is already set,
  // so the init() inside Hide returns at once.
  if (hideOnStart) Hide();
}

void UIBase::awake() { init(); }

void UIBase::onDisable() {
  // The instaShow path in Show has to put the alpha back to 1 itself.
  if (cnvGroup) cnvGroup->alpha = 0.0f;
}

void UIBase::Show() {
  init();
  if (Active) return;
  if (animType == AnimationType::CanvasEnable && cnv) {
    cnv->setEnabled(true);
    // Enabling the canvas is not enough when the object itself was switched off.
    if (!gameObject().activeSelf()) gameObject().setActive(true);
  } else {
    gameObject().setActive(true);
  }
  Active = true;
  if (cnvGroup) {
    cnvGroup->interactable = true;
    cnvGroup->blocksRaycasts = true;
  }
  if (instaShow) {
    if (anim) anim->Stop();
    if (cnvGroup) cnvGroup->alpha = 1.0f;
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
  } else if (anim) {
    anim->Play(ShowClip(animType));
  }
  onShow.raise();
}

void UIBase::Hide() {
  init();
  if (!Active) return;
  if (animType == AnimationType::CanvasEnable && cnv)
    cnv->setEnabled(false);
  else
    gameObject().setActive(false);
  Active = false;
  onHide.raise();
}

bool UIBase::BackAction() {
  const UICore* ui = Core::UI;
  return ui && ui->openCase && ui->openCase->Active;
}

}  // namespace volley
