/*
 * Draws the widget tree through Dear ImGui's draw lists once a frame, and turns pointer, focus and
 * text input into actions on that same tree. The draw walk goes parent first, hands each child its
 * parent's rectangle and fade, and notes the buttons it meets, so focus movement works on what the
 * last frame showed. Input calls leave pressed, hovered, dragged and edited state behind for the
 * next frame to display; what must outlive a change of the tree is kept as a path and looked up
 * again. The tree, and pointer positions, have y running up, while ImGui has y running down, so
 * rectangles are flipped on their way to the screen. An overlay, when present, is painted above
 * the tree and keeps its own button rectangles for its own pointer calls.
 */
#include "platform/desktop/WidgetRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Widgets.h"

namespace volley::desktop {

using engine::GameObject;
using engine::UIRect;
using engine::WidgetTree;

namespace {

// The fade multiplies only the alpha, before clamping: alpha 0.5 under a fade of 0.5 gives 0.25,
// packed as 64. Clamping here lets callers pass brightened colours without caring about values
// above 1.
ImU32 colour(glm::vec4 c, float alpha) {
  const auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a * alpha)));
}

// Alpha is left alone, so darkening a colour never makes it more see-through.
glm::vec4 shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Climbs from the object that was hit to the nearest control, itself included, so a tap on a
// button's label or icon counts as a tap on the button. Only the component's presence matters
// here, not whether it is enabled.
GameObject* controlOf(GameObject* obj) {
  for (; obj; obj = obj->parent())
    if (obj->getComponent<engine::Button>() || obj->getComponent<engine::Toggle>() ||
        obj->getComponent<engine::Slider>() || obj->getComponent<engine::InputField>())
      return obj;
  // Reached for a null start too, so a hit test that found nothing can be passed straight in.
  return nullptr;
}

// The currency bar's buttons show their currency's icon at their left end (buttons of the same
// name elsewhere, such as the shop's energy tab, are ordinary buttons).
std::string_view currencyIcon(const GameObject& obj) {
  // The parent is checked first because the button names alone are not unique. The returned views
  // point at string literals, so they stay valid after the call; an empty view means no icon.
  const GameObject* bar = obj.parent();
  if (!bar || bar->name() != "moneyButtons") return {};
  if (obj.name() == "btnSoft") return "coin";
  if (obj.name() == "btnHard") return "gem";
  if (obj.name() == "btnEnergy") return "energy";
  return {};
}

// The byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t sequenceLength(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

// One frame's drawing context: the list, the canvas-to-pixel scale and the font.
struct WidgetRenderer::Walk {
  ImDrawList* list = nullptr;
  ImFont* font = nullptr;
  float scale = 1.0f;   // pixels per canvas unit (the UI scale follows the window height)
  float height = 1.0f;  // framebuffer height in pixels
  // The top edge comes from max.y because canvas y runs up. At scale 1 and height 1080, a
  // rectangle from y 100 to 200 covers pixel rows 880 to 980.
  ImVec2 topLeft(const UIRect& r) const { return {r.min.x * scale, height - r.max.y * scale}; }
  ImVec2 bottomRight(const UIRect& r) const { return {r.max.x * scale, height - r.min.y * scale}; }
};

// Room for as many controls as drawObject will ever record in a frame, so the list does not grow
// while drawing.
WidgetRenderer::WidgetRenderer() { controls_.reserve(512); }

WidgetRenderer::~WidgetRenderer() { shutdown(); }

// Needs a current OpenGL context, since the backend creates its shaders and textures here. Font
// trouble goes into `warnings` and does not stop start-up; only a backend failure sets `error` and
// returns false.
bool WidgetRenderer::init(std::string& error, std::string& warnings) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no window layout to remember: the interface is the game's own
  io.LogFilename = nullptr;
  // Rounded corners in fewer pieces (half a pixel off the true arc at most, under the edges'
  // smoothing): the labels and buttons are mostly corners, and each piece is a thin triangle or
  // two that a software rasteriser sets up on its own.
  ImGui::GetStyle().CircleTessellationMaxError = 0.5f;
  warnings = fonts_.load(InterfaceFonts::DefaultFiles());
  if (!ImGui_ImplOpenGL3_Init("#version 330 core") || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    error = "Dear ImGui's OpenGL 3 renderer could not start";
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    return false;
  }
  // Set only once the backend has started, so shutdown() knows whether there is one to stop.
  backend_ = true;
  return true;
}

// The backend goes first, because it keeps its data in the ImGui context and needs that context to
// be current. Clearing context_ makes a second call, such as the destructor's after an explicit
// shutdown, return at once.
void WidgetRenderer::shutdown() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (backend_) ImGui_ImplOpenGL3_Shutdown();
  backend_ = false;
  ImGui::DestroyContext(context_);
  context_ = nullptr;
}

void WidgetRenderer::setCanvasPixels(int width, int height) {
  // Kept at 1 or more because toCanvas divides by the height, and a minimised window can report
  // zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

// One factor serves both axes, because the canvas is scaled by height alone: in a window half the
// reference height, every pixel counts as two canvas units. The y direction is not flipped, so
// pixels must come in with y running up.
glm::vec2 WidgetRenderer::toCanvas(glm::vec2 pixel) const {
  return pixel * (engine::Canvas::ReferenceHeight / static_cast<float>(height_));
}

void WidgetRenderer::draw(GameObject* root, int width, int height) {
  const auto start = std::chrono::steady_clock::now();
  // Done before the context check, so pointer conversion follows the window size even when nothing
  // can be drawn.
  setCanvasPixels(width, height);
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (fonts_.dirty()) {
    // New characters appeared in a text: bake them. Rare (a language switch, a new name).
    fonts_.build();
    // The texture is replaced along with the atlas, or new glyph coordinates would read old
    // pixels. It has to happen before NewFrame, because ImGui locks the atlas while a frame is
    // open.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  // DisplaySize is already in framebuffer pixels, so no further scaling may be applied.
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui wants a time step above zero; a fixed one will do, as nothing drawn here moves by
  // ImGui's clock.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // Both are looked up by path each frame, so an object that has left the tree gives null instead
  // of an old pointer.
  editing_ = root && editing() ? WidgetTree::Find(*root, editPath_) : nullptr;
  focused_ = root && hasFocus() ? WidgetTree::Find(*root, focusPath_) : nullptr;
  controls_.clear();
  if (root) {
    Walk w;
    // The background list needs no ImGui window. The overlay uses the foreground list, which ImGui
    // draws after it, so the overlay covers the tree whatever the order of calls here.
    w.list = ImGui::GetBackgroundDrawList();
    w.font = fonts_.font();
    w.height = static_cast<float>(height_);
    w.scale = w.height / engine::Canvas::ReferenceHeight;
    const glm::vec2 canvas = WidgetTree::CanvasSize(width_, height_);
    UIRect whole{{0.0f, 0.0f}, canvas};
    drawObject(w, *root, whole, 1.0f);
  }
  if (overlay_) {
    Walk w;
    w.list = ImGui::GetForegroundDrawList();
    w.font = fonts_.font();
    w.height = static_cast<float>(height_);
    w.scale = w.height / engine::Canvas::ReferenceHeight;
    drawOverlay(w);
  } else {
    // With no overlay, no old rectangle may catch a pointer, and a press begun on the last overlay
    // must not carry over to the next one.
    overlayRects_.clear();
    overlayPressed_ = -1;
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Measures the time spent here on the processor; OpenGL may still be working through the
  // commands afterwards.
  cpuMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each early return drops the whole subtree, so hidden buttons are not recorded for focus either.
// Group fades multiply on the way down: 0.5 inside 0.5 draws at 0.25.
void WidgetRenderer::drawObject(Walk& w, const GameObject& obj, const UIRect& parent, float alpha) {
  if (obj.isDestroyed() || !obj.activeSelf()) return;
  if (const auto* c = obj.getComponent<engine::Canvas>(); c && !c->enabled()) return;
  if (const auto* g = obj.getComponent<engine::CanvasGroup>(); g && g->enabled())
    alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  UIRect r = WidgetTree::LayoutIn(parent, obj);
  // Changing `r` before anything is drawn makes the children follow, since they are laid out
  // inside it. A button 200 units wide is drawn 188 wide and 3 units lower; subtracting from y
  // moves it down because canvas y runs up.
  if (&obj == pressed_ && pressedInside_) {
    // Held down: the button and what it holds sink a little.
    const glm::vec2 c = r.center(), half = r.size() * 0.5f * 0.94f;
    r = {c - half - glm::vec2(0.0f, 3.0f), c + half - glm::vec2(0.0f, 3.0f)};
  }
  const ImVec2 a = w.topLeft(r), b = w.bottomRight(r);
  if (const auto* img = obj.getComponent<engine::Image>(); img && img->enabled()) drawImage(w, obj, r, alpha);
  if (const auto* btn = obj.getComponent<engine::Button>();
      btn && btn->enabled() && btn->interactable && alpha > 0.5f) {
    // Only enabled, usable buttons that are more than half visible become focus targets. Past the
    // 512th, a button is still drawn but not recorded.
    if (controls_.size() < 512) controls_.push_back({&obj, r});
    if (&obj == focused_) {
      const float grow = 8.0f * w.scale;
      w.list->AddRect({a.x - grow, a.y - grow}, {b.x + grow, b.y + grow}, colour({1.0f, 1.0f, 1.0f, 1.0f}, alpha),
                      std::min((b.y - a.y) * 0.3f, 28.0f * w.scale) + grow, 0, std::max(2.0f, 6.0f * w.scale));
    }
  }
  if (const auto* t = obj.getComponent<engine::Toggle>(); t && t->enabled()) {
    // A check box at the left end of the toggle's rectangle.
    const float side = std::min(b.y - a.y, b.x - a.x) * 0.7f;
    // A toggle of 300 × 100 pixels gets a box of 70, starting 14 pixels in from the left with 15
    // pixels above and below it.
    const ImVec2 p0(a.x + side * 0.2f, (a.y + b.y - side) * 0.5f), p1(p0.x + side, p0.y + side);
    w.list->AddRectFilled(p0, p1, colour({1, 1, 1, 1}, alpha * 0.9f), side * 0.2f);
    w.list->AddRect(p0, p1, colour({0.15f, 0.15f, 0.2f, 1}, alpha), side * 0.2f, 0, std::max(2.0f, side * 0.08f));
    if (t->isOn()) {
      const float s = side;
      // The two strokes of the tick share the point at 0.42, 0.75 of the box.
      w.list->AddLine({p0.x + s * 0.2f, p0.y + s * 0.5f}, {p0.x + s * 0.42f, p0.y + s * 0.75f},
                      colour({0.1f, 0.6f, 0.2f, 1}, alpha), s * 0.14f);
      w.list->AddLine({p0.x + s * 0.42f, p0.y + s * 0.75f}, {p0.x + s * 0.82f, p0.y + s * 0.22f},
                      colour({0.1f, 0.6f, 0.2f, 1}, alpha), s * 0.14f);
    }
  }
  if (const auto* s = obj.getComponent<engine::Slider>(); s && s->enabled()) {
    const float cy = (a.y + b.y) * 0.5f, th = std::max(4.0f, (b.y - a.y) * 0.25f);
    // The knob's centre travels the full width, from the left edge at 0 to the right edge at 1.
    // Track, filled part and knob are drawn in that order so that each covers the one before.
    const float x = a.x + (b.x - a.x) * s->normalizedValue();
    w.list->AddRectFilled({a.x, cy - th * 0.5f}, {b.x, cy + th * 0.5f}, colour({0.1f, 0.1f, 0.15f, 0.6f}, alpha),
                          th * 0.5f);
    w.list->AddRectFilled({a.x, cy - th * 0.5f}, {x, cy + th * 0.5f}, colour({1.0f, 0.72f, 0.1f, 1}, alpha), th * 0.5f);
    const float knob = std::max(6.0f, (b.y - a.y) * 0.45f);
    w.list->AddCircleFilled({x, cy}, knob, colour({1, 1, 1, 1}, alpha));
    w.list->AddCircle({x, cy}, knob, colour({0.15f, 0.15f, 0.2f, 1}, alpha), 0, std::max(2.0f, knob * 0.15f));
  }
  // Fetched before the field check because both branches use it: a field draws its own Text
  // itself, and the else branch keeps that text from being drawn a second time.
  const auto* text = obj.getComponent<engine::Text>();
  if (const auto* f = obj.getComponent<engine::InputField>(); f && f->enabled()) {
    // A field with its own Text shows that text (light, over a dark box) except while typed
    // into; a bare field shows its value dark on white.
    const bool own = text && text->enabled();
    const float round = std::min((b.y - a.y) * 0.25f, 16.0f * w.scale);
    const bool editingThis = &obj == editing_;
    w.list->AddRectFilled(
        a, b, own ? colour({0.0f, 0.0f, 0.0f, editingThis ? 0.5f : 0.3f}, alpha) : colour({1, 1, 1, 1}, alpha * 0.95f),
        round);
    w.list->AddRect(a, b,
                    own ? colour({1, 1, 1, editingThis ? 0.9f : 0.4f}, alpha) : colour({0.15f, 0.15f, 0.2f, 1}, alpha),
                    round, 0, std::max(1.5f, 3.0f * w.scale));
    // While typing, the field's value is shown, because typeText and backspace change that and not
    // the separate Text.
    const std::string& shown = own && !editingThis ? text->text : f->text;
    // The fade is folded into the ink here, since drawText takes no separate alpha.
    const glm::vec4 ink = own ? glm::vec4(text->color.r, text->color.g, text->color.b, text->color.a * alpha)
                              : glm::vec4(0.1f, 0.1f, 0.15f, alpha);
    const float textSize = own ? text->fontSize : std::min(40.0f, r.size().y * 0.6f);
    fonts_.want(shown);
    // Leaves 16 canvas units free at each end so that letters do not touch the border.
    const UIRect inner{r.min + glm::vec2(16.0f, 0.0f), r.max - glm::vec2(16.0f, 0.0f)};
    drawText(w, shown, ink, textSize, inner, true);
    if (editingThis && w.font) {
      // The caret after the last character.
      const float px = textSize * w.scale;
      // Left-aligned text starts at the inner box's left edge, so the caret sits at that edge plus
      // the measured width of the string. FLT_MAX switches off the width limit and 0 the wrapping.
      const float x = w.topLeft(inner).x + w.font->CalcTextSizeA(px, FLT_MAX, 0.0f, shown.c_str()).x + 2.0f;
      const float cy = (a.y + b.y) * 0.5f;
      w.list->AddLine({x, cy - px * 0.5f}, {x, cy + px * 0.5f}, colour(ink, 1.0f), std::max(1.5f, 3.0f * w.scale));
    }
  } else if (text && text->enabled() && !text->text.empty()) {
    // Asked for before drawing, so draw() can find new characters at the start of a later frame
    // and bake them.
    fonts_.want(text->text);
    drawText(w, text->text, {text->color.r, text->color.g, text->color.b, text->color.a * alpha}, text->fontSize, r,
             false);
  }
  const auto* scroll = obj.getComponent<engine::ScrollRect>();
  // `true` intersects with the clip already in force, so a scroll area inside another cannot draw
  // outside the outer one. The matching pop below tests the same condition; push and pop must stay
  // paired.
  if (scroll && scroll->enabled()) w.list->PushClipRect(a, b, true);
  // Children come after their parent's own picture and in list order, so later siblings lie on
  // top.
  for (const engine::Transform* child : obj.transform().children()) drawObject(w, child->gameObject(), r, alpha);
  if (scroll && scroll->enabled()) w.list->PopClipRect();
}

// The caller must have checked that the object has an Image. The sprite name picks the drawing:
// built-in shapes first, then the painter's pictures, then round badges; whatever is left becomes
// a panel or button.
void WidgetRenderer::drawImage(Walk& w, const GameObject& obj, const UIRect& r, float alpha) {
  const auto& img = *obj.getComponent<engine::Image>();
  glm::vec4 c = img.color;
  if (const auto* button = obj.getComponent<engine::Button>(); button && !button->interactable) {
    // A button that cannot be used now: greyed, still readable.
    const float grey = (c.r + c.g + c.b) / 3.0f;
    // The average is squeezed into 0.1 to 0.9, so neither black nor white stays at full strength.
    // Orange (1, 0.5, 0) averages 0.5 and comes out as grey 0.5, at 70% of its alpha.
    c = {grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, c.a * 0.7f};
  }
  // Being held wins over hovering, and nothing lights up under the pointer while some other
  // control is held.
  if (&obj == pressed_ && pressedInside_)
    c = shade(c, 0.82f);
  else if (&obj == hovered_ && !pressed_)
    c = {std::min(1.0f, c.r * 1.1f + 0.04f), std::min(1.0f, c.g * 1.1f + 0.04f), std::min(1.0f, c.b * 1.1f + 0.04f),
         c.a};
  ImDrawList& dl = *w.list;
  const ImVec2 a = w.topLeft(r), b = w.bottomRight(r);
  const float wpx = b.x - a.x, hpx = b.y - a.y;
  // An empty or inside-out rectangle has nothing to draw, and the proportions below rely on
  // positive sides.
  if (wpx <= 0.0f || hpx <= 0.0f) return;
  const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  const std::string& sprite = img.sprite;
  if (sprite == "background") {
    dl.AddRectFilled(a, b, colour(c, alpha));
    return;
  }
  if (sprite == "vignette") {
    // Darkened edges fading toward the middle.
    const float e = std::min(wpx, hpx) * 0.22f;
    // The clear end keeps the same red, green and blue, so the blend changes only in opacity and
    // does not drift toward another colour.
    const ImU32 edge = colour(c, alpha), clear = colour({c.r, c.g, c.b, 0.0f}, alpha);
    // Corner colours go clockwise from the top left. The four strips overlap in the corners, which
    // therefore come out darker than the sides.
    dl.AddRectFilledMultiColor(a, {b.x, a.y + e}, edge, edge, clear, clear);
    dl.AddRectFilledMultiColor({a.x, b.y - e}, b, clear, clear, edge, edge);
    dl.AddRectFilledMultiColor(a, {a.x + e, b.y}, edge, clear, clear, edge);
    dl.AddRectFilledMultiColor({b.x - e, a.y}, b, clear, edge, edge, clear);
    return;
  }
  if (sprite == "bar" || sprite == "gauge") {
    // A pill-shaped track with the filled part from the left.
    const float round = hpx * 0.5f;
    // A fill above zero is widened to at least the bar's height so that its round ends keep their
    // shape: on a 200 × 20 bar, 5% would be 10 pixels but is drawn as 20. A fill of zero stays
    // empty.
    const float filled = fill > 0.0f ? std::max(wpx * fill, std::min(wpx, hpx)) : 0.0f;
    const ImU32 ink = colour(c, alpha), track = colour({0.08f, 0.08f, 0.12f, 0.55f}, alpha);
    // Under an opaque fill the track never shows: it starts under the fill's round end (every
    // shape less is a few dozen thin triangles less for the rasteriser, on each fighter's label).
    const bool opaque = ((ink >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu;
    // On a 200 × 20 bar half filled in an opaque colour, the fill ends at 100 and the track starts
    // at 90, under the fill's round end. A see-through or very short fill needs the whole track
    // behind it; an opaque full one needs none.
    if (!opaque || filled < 2.0f * round)
      dl.AddRectFilled(a, b, track, round);
    else if (filled < wpx)
      dl.AddRectFilled({a.x + filled - round, a.y}, b, track, round, ImDrawFlags_RoundCornersRight);
    if (filled > 0.0f) dl.AddRectFilled(a, {a.x + filled, b.y}, ink, round);
    dl.AddRect(a, b, colour({0.05f, 0.05f, 0.08f, 0.9f}, alpha), round, 0, std::max(1.5f, 3.0f * w.scale));
    return;
  }
  if (sprite == "segments") {
    // A strip of separators, one every 100 of its 1025 units, shown up to its fill: the health
    // label's segment marks over the bar (nothing of the strip's length beyond the fill shows).
    const float step = wpx * 100.0f / 1025.0f, shown = wpx * fill;
    // Marks closer than 2 pixels would run together into a dark band, so none are drawn.
    if (step < 2.0f) return;
    const float thick = std::max(1.0f, 2.5f * w.scale);
    // The quarter step held back keeps a mark from sitting right at the end of the fill. For a
    // strip 410 pixels wide the step is 40; at half fill 205 pixels show, so marks fall at 40, 80,
    // 120 and 160, and the one at 200 is left out.
    for (float x = step; x < shown - step * 0.25f; x += step)
      dl.AddRectFilled({a.x + x - thick * 0.5f, a.y + hpx * 0.2f}, {a.x + x + thick * 0.5f, b.y - hpx * 0.2f},
                       colour({0.05f, 0.05f, 0.08f, 0.7f}, alpha));
    return;
  }
  // False means the name is no picture, and drawing goes on with the shapes below.
  if (pictures_.paint(dl, sprite, {a.x, a.y}, {b.x, b.y}, c, alpha)) return;
  const bool squareish = wpx < hpx * 1.3f && hpx < wpx * 1.3f;  // a wide badge is drawn as a panel
  if (squareish && (sprite == "perk" || sprite == "perk_bg" || sprite == "badge" || sprite == "gear")) {
    const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float rad = std::min(wpx, hpx) * 0.5f;
    if (sprite == "gear") {
      // An eight-sided plate sticks out behind a smaller disc to suggest the teeth, with a dark
      // hub on top.
      dl.AddNgonFilled(centre, rad, colour(shade(c, 0.8f), alpha), 8);
      dl.AddCircleFilled(centre, rad * 0.78f, colour(c, alpha));
      dl.AddCircleFilled(centre, rad * 0.3f, colour(shade(c, 0.45f), alpha));
      return;
    }
    // A round badge shows its fill as opacity, where bars and panels are cut at a width. The
    // outline keeps its full strength, so an empty badge is still visible as a ring.
    dl.AddCircleFilled(centre, rad, colour(c, alpha * fill));
    dl.AddCircle(centre, rad, colour(shade(c, 0.5f), alpha), 0, std::max(1.5f, 4.0f * w.scale));
    return;
  }
  // Panels and buttons: rounded, a soft shadow below, a thick darker outline.
  const bool button = sprite == "button" || obj.getComponent<engine::Button>();
  const float round = std::min(hpx * 0.3f, 28.0f * w.scale);
  const float drop = (button ? 7.0f : 5.0f) * w.scale;
  const ImU32 shadow = colour({0.0f, 0.0f, 0.0f, 0.28f * c.a}, alpha);
  // Under an opaque face only the shadow's lower edge shows: it starts where the face's bottom
  // corners begin to curve (the rest is pixels blended and hidden, a button's area each).
  const bool opaqueFace = fill >= 1.0f && ((colour(c, alpha) >> IM_COL32_A_SHIFT) & 0xFFu) == 0xFFu;
  // For a button 100 pixels high at scale 1, the corners take 28 and the drop 7, so the short
  // shadow runs from 72 to 107. The second test keeps very low panels on the full shadow, as the
  // short one would otherwise begin above it.
  if (opaqueFace && b.y - round > a.y + drop)
    dl.AddRectFilled({a.x, b.y - round}, {b.x, b.y + drop}, shadow, round, ImDrawFlags_RoundCornersBottom);
  else
    dl.AddRectFilled({a.x, a.y + drop}, {b.x, b.y + drop}, shadow, round);
  // A partly filled panel first gets a dark, fainter copy of itself over the full width, and the
  // filled part then covers its left share.
  if (fill < 1.0f) dl.AddRectFilled(a, b, colour(shade(c, 0.35f), alpha * 0.6f), round);
  if (fill > 0.0f) dl.AddRectFilled(a, {a.x + wpx * fill, b.y}, colour(c, alpha), round);
  if (button) {
    // A lighter upper half gives the button its raised look.
    dl.AddRectFilled({a.x + 3.0f * w.scale, a.y + 3.0f * w.scale}, {b.x - 3.0f * w.scale, a.y + hpx * 0.45f},
                     colour({1.0f, 1.0f, 1.0f, 0.14f * c.a}, alpha), round);
  }
  // Drawn after the faces, so the outline covers their edges.
  dl.AddRect(a, b, colour(shade(c, 0.5f), alpha), round, 0, std::max(1.5f, (button ? 5.0f : 4.0f) * w.scale));
  // The icon is as wide as 72% of the button's height: on a button 100 pixels high it spans 14 to
  // 86 from the left. Its tint is white, so the button's own colour does not stain it.
  if (const std::string_view icon = currencyIcon(obj); !icon.empty()) {
    const float rad = hpx * 0.36f;
    const glm::vec2 mid(a.x + hpx * 0.5f, (a.y + b.y) * 0.5f);
    pictures_.paint(dl, icon, mid - rad, mid + rad, {1.0f, 1.0f, 1.0f, 1.0f}, alpha);
  }
}

namespace {

// A text's rich-text tags (<color=#RRGGBB[AA]>…</color>, <b>, <i>, <size=…>) taken out: the
// plain text in `plain` and the coloured runs over it. Fixed room, so drawing allocates nothing;
// a text too long for it keeps its tags' runs only as far as they fit.
struct RichText {
  // One byte of Room is kept for the closing zero, leaving 511 for text.
  static constexpr size_t Room = 512, MaxRuns = 8;
  char plain[Room];
  size_t length = 0;
  struct Run {
    // Byte offsets into `plain`, not into the tagged text; `end` is one past the run's last byte.
    size_t begin, end;
    glm::vec4 color;
  } runs[MaxRuns];
  size_t runCount = 0;
};

// Takes six or eight digits without the '#', in either case. `out` is written only when every
// digit is valid.
bool hexColour(std::string_view hex, glm::vec4& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Starts at 1 so that a six-digit colour comes out opaque.
  float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char ch = hex[i * 2 + k];
      const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
      if (d < 0) return false;
      // The first digit of a pair weighs sixteen: "80" becomes 8 × 16 + 0 = 128, or about 0.5.
      byte = byte * 16 + d;
    }
    v[i] = static_cast<float>(byte) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// False when the text has no tags (draw it as it is).
bool parseRichText(std::string_view text, RichText& rt) {
  if (text.find('<') == std::string_view::npos) return false;
  bool tagged = false;
  glm::vec4 open(0.0f);
  bool inColour = false;
  size_t runBegin = 0;
  for (size_t i = 0; i < text.size() && rt.length < RichText::Room - 1;) {
    if (text[i] == '<') {
      // A '<' with no '>' after it, or with an unknown tag, is copied as ordinary text, so a
      // message such as "3 < 5" keeps its sign.
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const bool known = tag.rfind("color=", 0) == 0 || tag == "/color" || tag == "b" || tag == "/b" || tag == "i" ||
                           tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size";
        if (known) {
          tagged = true;
          if (tag.rfind("color=", 0) == 0) {
            std::string_view value = tag.substr(6);
            if (!value.empty() && value.front() == '#') value.remove_prefix(1);
            // A colour that cannot be read opens no run: its tag still disappears, and the words
            // after it keep the text's own colour.
            inColour = hexColour(value, open);
            runBegin = rt.length;
          } else if (tag == "/color" && inColour) {
            // "Win <color=#FF0000>5</color> now" becomes "Win 5 now" with a red run from 4 to 5.
            // Once all runs are used up, later tags are still removed but their words stay in the
            // base colour.
            if (rt.runCount < RichText::MaxRuns) rt.runs[rt.runCount++] = {runBegin, rt.length, open};
            inColour = false;
          }
          i = close + 1;
          continue;
        }
      }
    }
    rt.plain[rt.length++] = text[i++];
  }
  // A colour still open at the end, through a missing closing tag or because the room ran out,
  // reaches to the last byte kept.
  if (inColour && rt.runCount < RichText::MaxRuns) rt.runs[rt.runCount++] = {runBegin, rt.length, open};
  rt.plain[rt.length] = '\0';
  return tagged;
}

}  // namespace

// The caller folds any fade into the colour's alpha. Text is centred vertically in `r`, and
// horizontally too unless `left` is set.
void WidgetRenderer::drawText(Walk& w, std::string_view text, glm::vec4 color, float size, const UIRect& r, bool left) {
  if (!w.font || text.empty()) return;
  RichText rich;
  if (parseRichText(text, rich)) {
    // The tags never show. A text that fits on one line draws its coloured runs in their
    // colours; a longer one wraps as plain text in its own colour.
    const std::string_view plain(rich.plain, rich.length);
    const ImVec2 a = w.topLeft(r), b = w.bottomRight(r);
    const float px = std::max(1.0f, size * w.scale);
    const float width = w.font->CalcTextSizeA(px, FLT_MAX, 0.0f, plain.data(), plain.data() + plain.size()).x;
    if (rich.runCount == 0 || width > b.x - a.x) {
      // The tag-free text goes through this method again to get the wrapping and shrinking below;
      // `rich` stays alive until that call returns.
      drawText(w, plain, color, size, r, left);
      return;
    }
    float x = left ? a.x : a.x + (b.x - a.x - width) * 0.5f;
    const float y = a.y + (b.y - a.y - px) * 0.5f;
    // Weighs the channels by how bright they look to the eye. The overlay's yellow title (1, 0.78,
    // 0.2) scores about 0.78 and counts as light.
    const bool lightInk = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f > 0.5f;
    const ImU32 shadow = colour({0.0f, 0.0f, 0.0f, 0.45f * color.a}, 1.0f);
    size_t at = 0;
    // Draws the bytes from `at` up to `end`, then moves `x` and `at` past them. Empty pieces are
    // skipped, so a run at the very start, or two runs side by side, need no special case.
    auto piece = [&](size_t end, glm::vec4 ink) {
      if (end <= at) return;
      const char* s0 = rich.plain + at;
      const char* s1 = rich.plain + end;
      if (lightInk) w.list->AddText(w.font, px, {x, y + std::max(1.0f, px * 0.06f)}, shadow, s0, s1);
      w.list->AddText(w.font, px, {x, y}, colour(ink, 1.0f), s0, s1);
      x += w.font->CalcTextSizeA(px, FLT_MAX, 0.0f, s0, s1).x;
      at = end;
    };
    for (size_t k = 0; k < rich.runCount; ++k) {
      // The words before the run take the base colour, then the run takes its own. The run's alpha
      // is multiplied by the base alpha so that coloured words fade with the rest.
      piece(rich.runs[k].begin, color);
      piece(rich.runs[k].end,
            {rich.runs[k].color.r, rich.runs[k].color.g, rich.runs[k].color.b, rich.runs[k].color.a * color.a});
    }
    piece(rich.length, color);
    return;
  }
  ImFont& font = *w.font;
  const char* begin = text.data();
  // Everything below works up to this pointer, as a string_view need not end in a zero.
  const char* end = begin + text.size();
  const ImVec2 a = w.topLeft(r), b = w.bottomRight(r);
  const float wrap = std::max(1.0f, b.x - a.x), boxH = b.y - a.y;
  float px = std::max(1.0f, size * w.scale);
  ImVec2 total = font.CalcTextSizeA(px, FLT_MAX, wrap, begin, end);
  if (boxH > 0.0f && total.y > boxH) {
    // Long translations shrink to their box rather than spill out of it (down to half size).
    px = std::max(px * 0.5f, px * boxH / total.y);
    // Measured again because smaller letters break into lines elsewhere. Text 80 pixels tall in a
    // box of 60 is drawn at 0.75 of its size; at 200 tall the ratio of 0.3 is raised to 0.5.
    total = font.CalcTextSizeA(px, FLT_MAX, wrap, begin, end);
  }
  const ImU32 ink = colour(color, 1.0f);
  const ImU32 shadow = colour({0.0f, 0.0f, 0.0f, 0.45f * color.a}, 1.0f);
  const float lift = std::max(1.0f, px * 0.06f);
  // Four overlapping copies: a dark navy, so that where they pile up the ink never turns pure black.
  const ImU32 rim = colour({0.07f, 0.08f, 0.14f, 0.7f * color.a}, 1.0f);
  // Light letters get a soft shadow so they read over any colour; dark ones need none.
  const bool lightInk = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f > 0.5f;
  float y = a.y + (boxH - total.y) * 0.5f;
  const float lineH = px;
  for (const char* s = begin; s < end;) {
    // This ImGui call wants a scale relative to the font's own size, not a size in pixels.
    const char* lineEnd = font.CalcWordWrapPositionA(px / font.FontSize, s, end, wrap);
    // In a box narrower than one letter the break can come back at the start; taking one whole
    // UTF-8 character keeps the loop moving without splitting its bytes.
    if (lineEnd <= s) lineEnd = std::min(end, s + sequenceLength(static_cast<unsigned char>(*s)));
    // A line break inside the piece ends the line early. When it is the very first byte the line
    // is empty, nothing shows and `y` still moves on, which is how blank lines keep their height.
    if (const void* nl = std::memchr(s, '\n', static_cast<size_t>(lineEnd - s))) lineEnd = static_cast<const char*>(nl);
    const float lineW = font.CalcTextSizeA(px, FLT_MAX, 0.0f, s, lineEnd).x;
    const float x = left ? a.x : a.x + (wrap - lineW) * 0.5f;
    if (lightInk && px < 22.0f) {
      // Small light letters (labels over the match, captions) get a dark rim all round: a drop
      // shadow alone leaves them unreadable over a bright bar or grass.
      for (const ImVec2 d : {ImVec2(-1.0f, -1.0f), ImVec2(1.0f, -1.0f), ImVec2(-1.0f, 1.0f), ImVec2(1.0f, 1.0f)})
        w.list->AddText(&font, px, {x + d.x, y + d.y}, rim, s, lineEnd);
    } else if (lightInk) {
      w.list->AddText(&font, px, {x, y + lift}, shadow, s, lineEnd);
    }
    w.list->AddText(&font, px, {x, y}, ink, s, lineEnd);
    y += lineH;
    s = lineEnd;
    // The break itself is stepped over, and so are the spaces after it, so a wrapped line does not
    // begin with a gap.
    if (s < end && *s == '\n') ++s;
    while (s < end && *s == ' ') ++s;
  }
}

// Works on the buttons recorded by the last draw, so it does nothing before a first frame.
// Directions follow the canvas, where a positive dy is up. If no button lies that way, the focus
// stays where it is.
void WidgetRenderer::moveFocus(GameObject* root, int dx, int dy) {
  if (!root || controls_.empty()) return;
  const Control* from = nullptr;
  for (const Control& c : controls_)
    if (c.obj == focused_) from = &c;
  const Control* best = nullptr;
  if (!from) {
    // The first press picks the control nearest the top left of the screen.
    float bestScore = 1e30f;
    for (const Control& c : controls_) {
      // The lowest score wins, and height counts double: a button with its top at 1000 and left at
      // 100 scores -1900 and beats one at 900 and 0, which scores -1800.
      const float score = -c.rect.max.y * 2.0f + c.rect.min.x;
      if (score < bestScore) bestScore = score, best = &c;
    }
  } else {
    // The nearest control whose centre lies in the pressed direction, straight lines first.
    const glm::vec2 dir(static_cast<float>(dx), static_cast<float>(dy)), here = from->rect.center();
    float bestScore = 1e30f;
    for (const Control& c : controls_) {
      if (&c == from) continue;
      const glm::vec2 d = c.rect.center() - here;
      const float along = glm::dot(d, dir);
      // Leaves out whatever lies behind or level with the current control in the pressed
      // direction.
      if (along <= 1.0f) continue;
      const float across = std::abs(d.x * dir.y - d.y * dir.x);
      // Distance to the side costs two and a half times as much as distance ahead: a button 100
      // ahead and 20 aside scores 150 and loses to one straight ahead at 140.
      const float score = along + across * 2.5f;
      if (score < bestScore) bestScore = score, best = &c;
    }
  }
  if (best) {
    // The path lets the next draw find the control again; the pointer lets another press before
    // that draw start from here.
    focusPath_ = WidgetTree::PathOf(*root, *best->obj);
    focused_ = best->obj;
  }
}

// Goes through WidgetTree::Tap by path, so it does not rely on a pointer from an earlier frame.
// The result tells the caller whether a control took the press.
bool WidgetRenderer::activateFocus(GameObject* root) {
  if (!root || !hasFocus()) return false;
  const engine::TapResult tap = WidgetTree::Tap(*root, focusPath_, WidgetTree::CanvasSize(width_, height_));
  if (!tap.ok) focusPath_.clear();  // it went away with its screen
  return tap.ok;
}

void WidgetRenderer::drawOverlay(Walk& w) {
  const Overlay& o = *overlay_;
  const glm::vec2 canvas = WidgetTree::CanvasSize(width_, height_);
  ImDrawList& dl = *w.list;
  // Already in pixels, unlike the layout below, which is in canvas units until topLeft and
  // bottomRight convert it.
  dl.AddRectFilled({0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)},
                   colour({0.03f, 0.04f, 0.08f, 0.92f}, 1.0f));
  // A panel in the middle, 1000 × 800 canvas units at most.
  const float pw = std::min(1000.0f, canvas.x - 80.0f), ph = std::min(800.0f, canvas.y - 80.0f);
  const glm::vec2 mid = canvas * 0.5f;
  const UIRect panel{mid - glm::vec2(pw, ph) * 0.5f, mid + glm::vec2(pw, ph) * 0.5f};
  const float round = 28.0f * w.scale;
  dl.AddRectFilled(w.topLeft(panel), w.bottomRight(panel), colour({0.16f, 0.19f, 0.30f, 1.0f}, 1.0f), round);
  dl.AddRect(w.topLeft(panel), w.bottomRight(panel), colour({0.05f, 0.06f, 0.1f, 1.0f}, 1.0f), round, 0,
             std::max(1.5f, 4.0f * w.scale));
  // `top` is the upper edge of the space still free; each line and button moves it down, which is
  // toward smaller y on the canvas.
  float top = panel.max.y - 30.0f;
  auto line = [&](const std::string& text, float height, float size, glm::vec4 ink) {
    // An empty text takes up no room, so the parts below it move up.
    if (text.empty()) return;
    fonts_.want(text);
    drawText(w, text, ink, size, {{panel.min.x + 40.0f, top - height}, {panel.max.x - 40.0f, top}}, false);
    top -= height;
  };
  line(o.title, 90.0f, 56.0f, {1.0f, 0.78f, 0.2f, 1.0f});
  line(o.body, 150.0f, 34.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  line(o.big, 140.0f, 110.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  overlayRects_.clear();
  // Buttons share the height left over, 90 units each at most, with 14 between them. In a panel
  // 800 high with all three texts, 390 units remain above its lower edge: three buttons would get
  // 106 and are held to 90, six get 46.
  const float bh = std::min(
      90.0f, (top - panel.min.y - 30.0f) / std::max<float>(1.0f, static_cast<float>(o.buttons.size())) - 14.0f);
  for (size_t i = 0; i < o.buttons.size() && bh > 20.0f; ++i) {
    const UIRect r{{panel.min.x + 80.0f, top - 14.0f - bh}, {panel.max.x - 80.0f, top - 14.0f}};
    top -= bh + 14.0f;
    const bool held = static_cast<int>(i) == overlayPressed_;
    // The last button is blue and the ones before it amber, so a single button is blue.
    const glm::vec4 c =
        i + 1 == o.buttons.size() ? glm::vec4(0.26f, 0.55f, 0.95f, 1.0f) : glm::vec4(1.0f, 0.72f, 0.1f, 1.0f);
    const ImVec2 a = w.topLeft(r), b = w.bottomRight(r);
    dl.AddRectFilled({a.x, a.y + 6.0f * w.scale}, {b.x, b.y + 6.0f * w.scale}, colour({0, 0, 0, 0.3f}, 1.0f), round);
    dl.AddRectFilled(a, b, colour(held ? shade(c, 0.82f) : c, 1.0f), round);
    dl.AddRect(a, b, colour(shade(c, 0.5f), 1.0f), round, 0, std::max(1.5f, 5.0f * w.scale));
    fonts_.want(o.buttons[i].label);
    drawText(w, o.buttons[i].label, {1.0f, 1.0f, 1.0f, 1.0f}, 36.0f, r, false);
    // Pushed in button order, so an index into this list is also an index into the overlay's
    // buttons. Stored as left, top, right, bottom in ImGui's pixels.
    overlayRects_.push_back({a.x, a.y, b.x, b.y});
  }
}

// Tests against the rectangles of the last drawn frame and returns -1 when the pointer is on none
// of them.
int WidgetRenderer::overlayButtonAt(glm::vec2 pixel) const {
  const float x = pixel.x, y = static_cast<float>(height_) - pixel.y;  // ImGui's y runs down
  for (size_t i = 0; i < overlayRects_.size(); ++i) {
    const glm::vec4& r = overlayRects_[i];
    if (x >= r.x && x <= r.z && y >= r.y && y <= r.w) return static_cast<int>(i);
  }
  return -1;
}

void WidgetRenderer::overlayPointerDown(glm::vec2 pixel) { overlayPressed_ = overlayButtonAt(pixel); }

// A button fires only when the pointer goes down and comes up on the same one, so sliding off
// cancels the press.
void WidgetRenderer::overlayPointerUp(glm::vec2 pixel) {
  // Reset before anything else, so the press is over whichever way the method returns.
  const int pressed = std::exchange(overlayPressed_, -1);
  if (pressed < 0 || pressed != overlayButtonAt(pixel) || !overlay_) return;
  // The rectangles date from the last draw and the overlay may have been swapped since, so the
  // index is checked again. A button without an action is allowed.
  if (static_cast<size_t>(pressed) < overlay_->buttons.size() && overlay_->buttons[static_cast<size_t>(pressed)].press)
    overlay_->buttons[static_cast<size_t>(pressed)].press();
}

// The one lookup shared by press, move, hover and release, so all four agree on what lies under
// the pointer. A control that is not shown, or whose groups refuse taps, counts as nothing. `root`
// must not be null.
GameObject* WidgetRenderer::controlAt(GameObject* root, glm::vec2 pixel) {
  const glm::vec2 canvas = WidgetTree::CanvasSize(width_, height_);
  GameObject* control = controlOf(WidgetTree::HitTest(*root, toCanvas(pixel), canvas));
  if (!control || !WidgetTree::IsShown(*control) || !WidgetTree::GroupsAllowTaps(*control)) return nullptr;
  return control;
}

// Returns true when the interface takes the pointer, and false when it fell on no control.
bool WidgetRenderer::pointerDown(GameObject* root, glm::vec2 pixel) {
  if (!root) return false;
  GameObject* c = controlAt(root, pixel);
  if (editing()) {
    GameObject* field = WidgetTree::Find(*root, editPath_);
    // Pressing anything but the field being edited finishes the edit, empty space included, so
    // this comes before the return for no control.
    if (c != field) endEdit(root);
  }
  if (!c) return false;
  if (c->getComponent<engine::Button>() || c->getComponent<engine::Toggle>()) {
    // Buttons and toggles only remember the press here; the click comes in pointerUp.
    pressed_ = c;
    pressedInside_ = true;
    return true;
  }
  if (auto* s = c->getComponent<engine::Slider>()) {
    // The drag is kept as a path and looked up on each move. A slider that cannot be changed still
    // takes the pointer, but its value stays put.
    dragging_ = true;
    dragPath_ = WidgetTree::PathOf(*root, *c);
    if (s->interactable) {
      const UIRect r = WidgetTree::RectOf(*c, WidgetTree::CanvasSize(width_, height_));
      // A press at 200 on a slider that starts at 100 and is 400 wide gives 0.25; with a range of
      // 0 to 10 the value becomes 2.5. The width counts as at least 1, so a collapsed slider
      // causes no division by zero.
      const float t = std::clamp((toCanvas(pixel).x - r.min.x) / std::max(r.size().x, 1.0f), 0.0f, 1.0f);
      s->setValue(s->minValue + t * (s->maxValue - s->minValue));
    }
    return true;
  }
  if (auto* f = c->getComponent<engine::InputField>(); f && f->interactable && !editing()) {
    editPath_ = WidgetTree::PathOf(*root, *c);
    // SDL sends typed characters as text events only while text input is on, so each end of an
    // edit turns it off again.
    SDL_StartTextInput();
  }
  return true;
}

void WidgetRenderer::hover(GameObject* root, glm::vec2 pixel) {
  GameObject* c = root ? controlAt(root, pixel) : nullptr;
  const auto* b = c ? c->getComponent<engine::Button>() : nullptr;
  // Only a button that can be used lights up; toggles, sliders and fields do not.
  hovered_ = b && b->interactable ? c : nullptr;
}

bool WidgetRenderer::pointerMove(GameObject* root, glm::vec2 pixel) {
  if (!root) return false;
  if (dragging_) {
    GameObject* obj = WidgetTree::Find(*root, dragPath_);
    auto* s = obj ? obj->getComponent<engine::Slider>() : nullptr;
    // A slider that vanished or was hidden during the drag is no longer changed, yet the drag
    // keeps the pointer until release.
    if (s && s->interactable && WidgetTree::IsShown(*obj)) {
      const UIRect r = WidgetTree::RectOf(*obj, WidgetTree::CanvasSize(width_, height_));
      const float t = std::clamp((toCanvas(pixel).x - r.min.x) / std::max(r.size().x, 1.0f), 0.0f, 1.0f);
      s->setValue(s->minValue + t * (s->maxValue - s->minValue));
    }
    return true;
  }
  if (pressed_) {
    // Sliding off lets the button rise again and sliding back presses it down, while the press
    // itself stays with the first control.
    pressedInside_ = controlAt(root, pixel) == pressed_;
    return true;
  }
  return false;
}

bool WidgetRenderer::pointerUp(GameObject* root, glm::vec2 pixel) {
  if (dragging_) {
    // Nothing to set on release: the value was already updated by the press and each move.
    dragging_ = false;
    dragPath_.clear();
    return true;
  }
  if (!pressed_) return false;
  // Looked up again: the pressed control may have gone while the pointer was down.
  GameObject* c = root ? controlAt(root, pixel) : nullptr;
  // Released anywhere else, the press ends without a click.
  if (c && c == pressed_) {
    if (auto* b = c->getComponent<engine::Button>(); b && b->enabled())
      b->click();
    else if (auto* t = c->getComponent<engine::Toggle>(); t && t->enabled())
      t->click();
  }
  pressed_ = nullptr;
  pressedInside_ = false;
  return true;
}

void WidgetRenderer::typeText(GameObject* root, std::string_view utf8) {
  GameObject* obj = root && editing() ? WidgetTree::Find(*root, editPath_) : nullptr;
  auto* f = obj ? obj->getComponent<engine::InputField>() : nullptr;
  // If the field has gone or can no longer be changed, the edit ends here and the typed text is
  // dropped.
  if (!f || !f->interactable) {
    editPath_.clear();
    SDL_StopTextInput();
    return;
  }
  for (size_t i = 0; i < utf8.size();) {
    // Takes one whole UTF-8 character at a time; the minimum covers input that stops in the middle
    // of one.
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const bool control = lead < 0x20 || lead == 0x7F;
    // Control characters such as tab, line breaks and delete are skipped. A limit of zero or less
    // means none; a character that would go past the limit is left out whole, not cut.
    if (!control && (f->characterLimit <= 0 || f->text.size() + n <= static_cast<size_t>(f->characterLimit)))
      f->text.append(utf8.substr(i, n));
    i += n;
  }
}

void WidgetRenderer::backspace(GameObject* root) {
  GameObject* obj = root && editing() ? WidgetTree::Find(*root, editPath_) : nullptr;
  auto* f = obj ? obj->getComponent<engine::InputField>() : nullptr;
  if (!f || f->text.empty()) return;
  // Continuation bytes have the form 10xxxxxx, so the loop steps back to the character's first
  // byte. "aé" is stored as 61 C3 A9: the cut moves from A9 to C3, and "a" remains.
  size_t cut = f->text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(f->text[cut]) & 0xC0) == 0x80) --cut;
  f->text.resize(cut);
}

// The path is cleared before the field is told, so code run by the field's endEdit no longer finds
// this edit's path. If the field has left the tree, or `root` is null, the edit just stops.
void WidgetRenderer::endEdit(GameObject* root) {
  if (!editing()) return;
  GameObject* obj = root ? WidgetTree::Find(*root, editPath_) : nullptr;
  editPath_.clear();
  SDL_StopTextInput();
  if (auto* f = obj ? obj->getComponent<engine::InputField>() : nullptr) f->endEdit(f->text);
}

}  // namespace volley::desktop
