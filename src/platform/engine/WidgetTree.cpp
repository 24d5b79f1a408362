// WidgetTree: path look-up, anchored rectangles, hit testing and taps.
#include "platform/engine/WidgetTree.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"

namespace volley::engine {

namespace {

// Only the component's presence counts, so a disabled or non-interactable control still catches
// the tap instead of letting it through to what lies behind.
bool isControl(const GameObject& obj) {
  return obj.getComponent<Button>() || obj.getComponent<Toggle>() || obj.getComponent<Slider>() ||
         obj.getComponent<InputField>();
}

// Controls catch taps whatever their flags say; a graphic has to be enabled and have raycastTarget
// set, which is on by default for Image and off for Text.
bool catchesTaps(const GameObject& obj) {
  if (isControl(obj)) return true;
  if (const Image* img = obj.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (const Text* t = obj.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

// The control a tap on `obj` reaches: the object itself or its nearest ancestor with a control.
const GameObject* controlOf(const GameObject* obj) {
  // A null start, which is what an empty hit test gives, falls straight through to null.
  for (; obj; obj = obj->parent())
    if (isControl(*obj)) return obj;
  return nullptr;
}

UIRect layout(const UIRect& parent, const GameObject& obj) {
  const RectTransform* rt = obj.getComponent<RectTransform>();
  if (!rt) return parent;
  const glm::vec2 size = parent.size();
  UIRect r;
  r.min = parent.min + rt->anchorMin * size + rt->offsetMin;
  r.max = parent.min + rt->anchorMax * size + rt->offsetMax;
  const glm::vec3& s = obj.transform().localScale();
  if (s.x != 1.0f || s.y != 1.0f) {
    // The pivot point is fixed before either corner moves, so both corners scale about the same
    // spot.
    const glm::vec2 p = r.min + rt->pivot * r.size();
    r.min = p + (r.min - p) * glm::vec2(s.x, s.y);
    r.max = p + (r.max - p) * glm::vec2(s.x, s.y);
  }
  return r;
}

// Depth first in draw order; `top` ends as the last target containing the point.
void hitWalk(const GameObject& obj, const UIRect& parentRect, glm::vec2 point, const GameObject*& top) {
  // An early return drops the whole subtree: nothing below an inactive object, a disabled canvas,
  // or a group that is transparent or lets raycasts through can become the target.
  if (obj.isDestroyed() || !obj.activeSelf()) return;
  if (const Canvas* c = obj.getComponent<Canvas>(); c && !c->enabled()) return;
  if (const CanvasGroup* g = obj.getComponent<CanvasGroup>();
      g && g->enabled() && (!g->blocksRaycasts || g->alpha <= 0.0f))
    return;
  const UIRect r = layout(parentRect, obj);
  if (catchesTaps(obj) && r.contains(point)) top = &obj;
  // Children are visited even when the point misses this rectangle, since offsets can place a
  // child outside its parent.
  for (const Transform* child : obj.transform().children()) hitWalk(child->gameObject(), r, point, top);
}

void dumpWalk(const GameObject& obj, int depth, std::string& out) {
  if (obj.isDestroyed() || !obj.activeSelf()) return;
  if (const Canvas* c = obj.getComponent<Canvas>(); c && !c->enabled()) return;
  // Unlike hitWalk, this keeps groups that merely let raycasts through, as they are still drawn.
  if (const CanvasGroup* g = obj.getComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0.0f) return;
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += obj.name();
  if (const Button* b = obj.getComponent<Button>()) out += b->interactable ? " [button]" : " [button, off]";
  if (const Toggle* t = obj.getComponent<Toggle>()) out += t->isOn() ? " [toggle on]" : " [toggle off]";
  if (const Slider* s = obj.getComponent<Slider>()) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " [slider %.2f]", static_cast<double>(s->value()));
    out += buf;
  }
  // A full image, which is the default, prints no mark.
  if (const Image* img = obj.getComponent<Image>(); img && img->fillAmount < 1.0f) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " [fill %.2f]", static_cast<double>(img->fillAmount));
    out += buf;
  }
  if (const Text* t = obj.getComponent<Text>()) out += " \"" + t->text + "\"";
  if (const InputField* f = obj.getComponent<InputField>()) out += " [input \"" + f->text + "\"]";
  out += '\n';
  for (const Transform* child : obj.transform().children()) dumpWalk(child->gameObject(), depth + 1, out);
}

}  // namespace

glm::vec2 WidgetTree::CanvasSize(int screenWidth, int screenHeight) {
  // Raising both sizes to at least 1 keeps a zero height out of the division. A 1280 × 1024 screen
  // gives 1080 * 1280 / 1024 = 1350 units of width.
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  return {Canvas::ReferenceHeight * w / h, Canvas::ReferenceHeight};
}

// Goes down one name at a time, taking the first child that is not destroyed and has that name.
// There is no backtracking, so among siblings of one name only the first can be reached. An empty
// path returns the root itself.
GameObject* WidgetTree::Find(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;  // "a//b" and a trailing '/' read as "a/b"
    GameObject* next = nullptr;
    for (Transform* child : at->transform().children())
      if (!child->gameObject().isDestroyed() && child->gameObject().name() == part) {
        next = &child->gameObject();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

std::string WidgetTree::PathOf(const GameObject& root, const GameObject& obj) {
  std::vector<const GameObject*> chain;
  // The chain runs from the object up and stops short of the root, so reading it backwards gives
  // the names from the top down. For an object outside `root` the walk goes on to the top of its
  // own tree, and the chain is not used.
  for (const GameObject* o = &obj; o && o != &root; o = o->parent()) chain.push_back(o);
  if (!obj.transform().isChildOf(root.transform())) return obj.name();
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

UIRect WidgetTree::LayoutIn(const UIRect& parent, const GameObject& obj) { return layout(parent, obj); }

UIRect WidgetTree::RectOf(const GameObject& obj, glm::vec2 canvasSize) {
  std::vector<const GameObject*> chain;
  // Each rectangle depends on its parent's, so the ancestors are gathered first and then laid out
  // from the top down, starting with the full canvas.
  for (const GameObject* o = &obj; o; o = o->parent()) chain.push_back(o);
  UIRect r{{0.0f, 0.0f}, canvasSize};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = layout(r, **it);
  return r;
}

// The nearest cause going upward is the one reported, and `why` is left untouched when the object
// is shown.
bool WidgetTree::IsShown(const GameObject& obj, std::string* why) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (!o->activeSelf() || o->isDestroyed()) {
      if (why) *why = "'" + o->name() + "' is inactive";
      return false;
    }
    if (const Canvas* c = o->getComponent<Canvas>(); c && !c->enabled()) {
      if (why) *why = "the canvas of '" + o->name() + "' is off";
      return false;
    }
    if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled() && g->alpha <= 0.0f) {
      if (why) *why = "'" + o->name() + "' is fully transparent";
      return false;
    }
  }
  return true;
}

// A disabled group is left out: alphas 0.5 and 0.8 with a disabled 0.1 between them give 0.4.
float WidgetTree::Opacity(const GameObject& obj) {
  float a = 1.0f;
  for (const GameObject* o = &obj; o; o = o->parent())
    if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
  return a;
}

// A disabled group has no say here, whatever its flags are.
bool WidgetTree::GroupsAllowTaps(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (const CanvasGroup* g = o->getComponent<CanvasGroup>();
        g && g->enabled() && (!g->interactable || !g->blocksRaycasts))
      return false;
  return true;
}

GameObject* WidgetTree::HitTest(GameObject& root, glm::vec2 point, glm::vec2 canvasSize) {
  const GameObject* top = nullptr;
  // The root's own layout is relative to the canvas, like any other object's.
  std::vector<const GameObject*> up;
  // hitWalk expects the rectangle of the parent, so the ancestors above `root` are laid out first.
  // Only their rectangles are used; their active flags and groups are not looked at.
  for (const GameObject* o = root.parent(); o; o = o->parent()) up.push_back(o);
  UIRect r{{0.0f, 0.0f}, canvasSize};
  for (auto it = up.rbegin(); it != up.rend(); ++it) r = layout(r, **it);
  hitWalk(root, r, point, top);
  // The walk takes const objects, but they all belong to the tree passed in as a non-const `root`,
  // so the cast gives the caller no access it lacked.
  return const_cast<GameObject*>(top);
}

TapResult WidgetTree::Tap(GameObject& root, std::string_view path, glm::vec2 canvasSize) {
  // The success message is built after the handlers have run, so it uses this copy and neither
  // `path` nor the widget.
  const std::string shown(path);
  GameObject* obj = Find(root, path);
  if (!obj) return {false, "no widget at '" + shown + "'"};
  // With both on one object the Button wins: its flags are tested and its click is run.
  Button* button = obj->getComponent<Button>();
  Toggle* toggle = obj->getComponent<Toggle>();
  if (!button && !toggle) return {false, "'" + shown + "' is not a button"};
  std::string why;
  if (!IsShown(*obj, &why)) return {false, "'" + shown + "' is hidden: " + why};
  const bool controlOn = button ? button->interactable && button->enabled() : toggle->interactable && toggle->enabled();
  if (!controlOn || !GroupsAllowTaps(*obj)) return {false, "'" + shown + "' is not interactable"};
  const UIRect rect = RectOf(*obj, canvasSize);
  const glm::vec2 centre = rect.center();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > canvasSize.x || centre.y > canvasSize.y)
    return {false, "'" + shown + "' is off the screen"};
  // A finger aims at the middle, or at any visible part of a button partly under something else
  // (a popup's background button around its panel): the middle, then near each corner.
  const glm::vec2 size = rect.size();
  // The corner spots lie a tenth of the size inward. For (860, 490) to (1060, 590) the five are
  // (960, 540), (880, 500), (1040, 580), (880, 580) and (1040, 500).
  const glm::vec2 spots[] = {centre,
                             rect.min + size * 0.1f,
                             rect.max - size * 0.1f,
                             {rect.min.x + size.x * 0.1f, rect.max.y - size.y * 0.1f},
                             {rect.max.x - size.x * 0.1f, rect.min.y + size.y * 0.1f}};
  const GameObject* firstHit = nullptr;
  bool reachedIt = false;
  for (const glm::vec2 at : spots) {
    if (at.x < 0.0f || at.y < 0.0f || at.x > canvasSize.x || at.y > canvasSize.y) continue;
    const GameObject* hit = HitTest(root, at, canvasSize);
    // Comparing the control rather than the hit object lets a label or icon inside the button
    // count as the button, while another control nested in it does not.
    if (controlOf(hit) == obj) {
      reachedIt = true;
      break;
    }
    // Keeps the target from the earliest spot that hit anything, so the failure message can name
    // what is in the way.
    if (!firstHit) firstHit = hit;
  }
  if (!reachedIt) {
    const std::string other = firstHit ? PathOf(root, *firstHit) : std::string("nothing");
    return {false, "'" + shown + "' is covered by '" + other + "'"};
  }
  // All checks are done by now, so no failing return has run a handler.
  if (button)
    button->click();
  else
    toggle->click();
  return {true, "tapped '" + shown + "'"};
}

std::string WidgetTree::Dump(const GameObject& root) {
  std::string out;
  dumpWalk(root, 0, out);
  return out;
}

}  // namespace volley::engine
