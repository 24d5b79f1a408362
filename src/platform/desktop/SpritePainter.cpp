/*
 * Paints the game's icons as flat shapes on an ImGui draw list, so a picture is chosen by name and
 * scales with the box it is given. A name is tried against the registered models first, then
 * against the name tables, whose entry supplies a painter and the number at the end of the name.
 * Painters keep nothing between calls and work through a Pen that holds centre, scale and colours;
 * later shapes cover earlier ones, so call order is layering. Models are the lasting state: mesh
 * parts become coloured convex outlines, sorted by depth and stored under their names in sorted
 * order for binary search.
 */
#include "platform/desktop/SpritePainter.h"

// Sections:
//   pen and primitives   a unit box mapped to pixels; coins, gems, keys, hearts, skulls, arrows …
//   pictures             one small painter per picture (or family of pictures)
//   the name table       exact names and numbered prefixes → painter
//   models               flat views of mesh parts (weapons, skins)

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <imgui.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace volley::desktop {

namespace {

constexpr float Pi = 3.14159265f;

// ---------------------------------------------------------------- pen and primitives

// Unit coordinates: (0, 0) is the box's centre, ±1 its half side (the smaller one), y down.
struct Pen {
  // A borrowed list: a pen owns nothing, and the smaller pens made by at() draw into the same
  // list, so a pen must not outlive the paint call that made it.
  ImDrawList& dl;
  ImVec2 c;
  // Pixels per unit. Positions, radii, corner rounding and line widths all scale by it, which is
  // why a painter can be reused at any size through at().
  float r;
  glm::vec4 mul;  // every colour is multiplied by this (the image's tint)
  float alpha;
  glm::vec4 base;  // the main colour of the painters that take it from the tint

  ImVec2 p(float x, float y) const { return {c.x + x * r, c.y + y * r}; }
  // Alpha is the product of three values: the shape's own, the tint's and the pen's. A ray of 0.35
  // under a tint alpha of 1 and a pen alpha of 0.5 ends at 0.175. Each channel is clamped after
  // the product, so a tint above 1 brightens up to full and no further.
  ImU32 col(glm::vec4 k) const {
    const auto c01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c01(k.r * mul.r), c01(k.g * mul.g), c01(k.b * mul.b), c01(k.a * mul.a * alpha)));
  }
  // Line widths are in units too, but do not go below one pixel, so thin strokes stay visible on
  // small icons: 0.07 is 3.5 pixels at r = 50, while at r = 10 it would be 0.7 and becomes 1.
  float w(float k) const { return std::max(1.0f, r * k); }
  // The closing 0 lets ImGui choose the number of segments from the radius in pixels, so small
  // discs stay cheap and big ones round.
  void disc(float x, float y, float rad, glm::vec4 k) const { dl.AddCircleFilled(p(x, y), rad * r, col(k), 0); }
  void ring(float x, float y, float rad, glm::vec4 k, float th) const {
    dl.AddCircle(p(x, y), rad * r, col(k), 0, w(th));
  }
  void box(float x0, float y0, float x1, float y1, glm::vec4 k, float round = 0.0f) const {
    dl.AddRectFilled(p(x0, y0), p(x1, y1), col(k), round * r);
  }
  void frame(float x0, float y0, float x1, float y1, glm::vec4 k, float th, float round = 0.0f) const {
    dl.AddRect(p(x0, y0), p(x1, y1), col(k), round * r, 0, w(th));
  }
  void tri(float x0, float y0, float x1, float y1, float x2, float y2, glm::vec4 k) const {
    dl.AddTriangleFilled(p(x0, y0), p(x1, y1), p(x2, y2), col(k));
  }
  void seg(float x0, float y0, float x1, float y1, glm::vec4 k, float th) const {
    dl.AddLine(p(x0, y0), p(x1, y1), col(k), w(th));
  }
  // A convex polygon from unit points, filled and outlined.
  template <size_t N>
  void poly(const std::array<glm::vec2, N>& pts, glm::vec4 fill, glm::vec4 edge, float th) const {
    std::array<ImVec2, N> q;
    for (size_t i = 0; i < N; ++i) q[i] = p(pts[i].x, pts[i].y);
    dl.AddConvexPolyFilled(q.data(), static_cast<int>(N), col(fill));
    // A width of 0 must be tested here, because w() would turn it into a one-pixel line. The
    // armour's shoulder relies on this to get a fill without a border.
    if (th > 0.0f) dl.AddPolyline(q.data(), static_cast<int>(N), col(edge), ImDrawFlags_Closed, w(th));
  }
  // A smaller pen over a part of this one: centre (x, y), half side s.
  Pen at(float x, float y, float s) const { return {dl, p(x, y), r * s, mul, alpha, base}; }
};

constexpr glm::vec4 Ink{0.10f, 0.10f, 0.14f, 1.0f};
// Besides being a colour, this is the mark for "no main colour given": paint() puts it in
// Pen::base for entries that are not tinted, and several painters compare base with it exactly to
// choose their own default.
constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Gold{0.98f, 0.76f, 0.18f, 1.0f};
constexpr glm::vec4 DarkGold{0.62f, 0.40f, 0.05f, 1.0f};
constexpr glm::vec4 Red{0.90f, 0.20f, 0.20f, 1.0f};
constexpr glm::vec4 Green{0.40f, 0.82f, 0.28f, 1.0f};
constexpr glm::vec4 Blue{0.28f, 0.58f, 0.95f, 1.0f};
constexpr glm::vec4 Purple{0.65f, 0.35f, 0.95f, 1.0f};
constexpr glm::vec4 Steel{0.80f, 0.82f, 0.88f, 1.0f};
constexpr glm::vec4 Wood{0.58f, 0.38f, 0.20f, 1.0f};
constexpr glm::vec4 Bone{0.95f, 0.93f, 0.86f, 1.0f};
constexpr glm::vec4 Key1Colour{0.72f, 0.48f, 0.25f, 1.0f};  // bronze, the shop's ordinary chest
constexpr glm::vec4 Key2Colour{0.85f, 0.68f, 0.20f, 1.0f};  // gold, the big chest

// The factor is the share of the colour that stays, so a smaller f is darker: darker(Gold, 0.8f)
// takes red from 0.98 to 0.784. Alpha is left alone, so a translucent colour keeps its
// translucency.
glm::vec4 darker(glm::vec4 k, float f = 0.55f) { return {k.r * f, k.g * f, k.b * f, k.a}; }
// Here f is the share of the way to white, so a larger f is lighter, the opposite sense to
// darker(): a channel of 0.5 with f = 0.4 becomes 0.7. White stays white.
glm::vec4 lighter(glm::vec4 k, float f = 0.4f) {
  return {k.r + (1.0f - k.r) * f, k.g + (1.0f - k.g) * f, k.b + (1.0f - k.b) * f, k.a};
}

// A bright saturated colour that differs from one id to the next (golden-ratio hues).
glm::vec4 hue(float h, float s = 0.65f, float v = 0.9f) {
  // HSV to RGB, with the hue counted in turns. Taking off the floor wraps any value, negative ones
  // included, into one turn, and the factor of 6 splits it into sectors. For h = 0.618 this gives
  // 3.708: sector 3 with f = 0.708, so with the default s and v the result is about (0.315, 0.486,
  // 0.9), a blue.
  h = (h - std::floor(h)) * 6.0f;
  const float f = h - std::floor(h);
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  // The remainder matters for a tiny negative hue: subtracting its floor of -1 can round to
  // exactly 1, which makes h 6 and must land in sector 0 again.
  switch (static_cast<int>(h) % 6) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}
// Each id moves the hue by 0.618 of a turn, so neighbours land far apart: ids 1, 2 and 3 fall at
// about 0.618, 0.236 and 0.854. The colour depends on the id alone, so an item keeps it from frame
// to frame.
glm::vec4 idHue(int id, float s = 0.65f, float v = 0.9f) { return hue(static_cast<float>(id) * 0.618034f, s, v); }

void coin(const Pen& g) {
  g.disc(0, 0, 0.92f, Gold);
  g.ring(0, 0, 0.62f, darker(Gold, 0.8f), 0.1f);
  g.ring(0, 0, 0.92f, DarkGold, 0.13f);
  g.box(-0.12f, -0.38f, 0.12f, 0.38f, darker(Gold, 0.8f), 0.08f);
  g.disc(-0.35f, -0.35f, 0.14f, {1.0f, 0.97f, 0.8f, 0.9f});
}

void gem(const Pen& g, glm::vec4 k = {0.30f, 0.85f, 0.95f, 1.0f}) {
  const std::array<glm::vec2, 5> outline{
      {{-0.9f, -0.25f}, {-0.45f, -0.8f}, {0.45f, -0.8f}, {0.9f, -0.25f}, {0.0f, 0.95f}}};
  g.poly(outline, k, darker(k, 0.35f), 0.12f);
  // The facets go over the filled outline, so they must follow the poly call: first the darker
  // lower half, then one light facet at the upper left, then the line that parts the crown from
  // the point.
  g.tri(-0.9f, -0.25f, 0.9f, -0.25f, 0.0f, 0.95f, darker(k, 0.78f));
  g.tri(-0.45f, -0.8f, 0.0f, -0.25f, -0.9f, -0.25f, lighter(k, 0.45f));
  g.seg(-0.9f, -0.25f, 0.9f, -0.25f, darker(k, 0.35f), 0.07f);
}

void key(const Pen& g, glm::vec4 k) {
  // Strokes get their outline by being drawn twice, a wide dark one and then a narrower one in the
  // main colour. For the shaft, 0.28 under 0.16 leaves 0.06 of dark on each side. The sword and
  // the check mark use the same trick, and swapping the order would hide the main colour.
  g.ring(-0.45f, 0.0f, 0.38f, darker(k, 0.5f), 0.3f);
  g.ring(-0.45f, 0.0f, 0.38f, k, 0.18f);
  g.seg(-0.1f, 0.0f, 0.95f, 0.0f, darker(k, 0.5f), 0.28f);
  g.seg(-0.1f, 0.0f, 0.95f, 0.0f, k, 0.16f);
  g.box(0.5f, 0.0f, 0.66f, 0.42f, k);
  g.box(0.78f, 0.0f, 0.94f, 0.32f, k);
}

void bolt(const Pen& g, glm::vec4 k = {1.0f, 0.86f, 0.2f, 1.0f}) {
  // The zigzag is not convex, so it cannot go through poly(). It is put together from an upper and
  // a lower pair of triangles, with a box closing the middle.
  g.tri(0.25f, -1.0f, -0.6f, 0.15f, 0.05f, 0.15f, k);
  g.tri(0.25f, -1.0f, 0.05f, 0.15f, 0.15f, -0.2f, k);
  g.tri(-0.25f, 1.0f, 0.6f, -0.2f, -0.05f, -0.2f, k);
  g.tri(-0.25f, 1.0f, -0.05f, -0.2f, -0.15f, 0.15f, k);
  g.box(-0.2f, -0.2f, 0.2f, 0.15f, k);
}

void star(const Pen& g, glm::vec4 k, float inner = 0.45f) {
  std::array<ImVec2, 10> q;
  for (size_t i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, take turns between the outer radius 0.98 and the inner one.
    // The start at minus 90 degrees puts a tip at the top because y runs down.
    const float a = -Pi * 0.5f + static_cast<float>(i) * Pi / 5.0f, d = i % 2 ? inner : 0.98f;
    // The shift of 0.05 balances the star in its box. Its top tip is at -0.98 but its lowest tips
    // only reach about 0.79; after the shift they are at -0.93 and 0.84.
    q[i] = g.p(std::cos(a) * d, std::sin(a) * d + 0.05f);
  }
  // A star is not convex, so it is filled as a fan of triangles round its centre. The remainder
  // joins the last corner to the first.
  for (size_t i = 0; i < 10; ++i) g.dl.AddTriangleFilled(g.p(0, 0.05f), q[i], q[(i + 1) % 10], g.col(k));
  g.dl.AddPolyline(q.data(), 10, g.col(darker(k, 0.45f)), ImDrawFlags_Closed, g.w(0.1f));
}

void heart(const Pen& g, glm::vec4 k = Red) {
  g.disc(-0.42f, -0.25f, 0.48f, k);
  g.disc(0.42f, -0.25f, 0.48f, k);
  g.tri(-0.88f, -0.08f, 0.88f, -0.08f, 0.0f, 0.9f, k);
  g.disc(-0.5f, -0.4f, 0.14f, lighter(k, 0.6f));
}

void drop(const Pen& g, glm::vec4 k) {
  g.disc(0.0f, 0.3f, 0.62f, k);
  g.tri(0.0f, -0.98f, -0.56f, 0.08f, 0.56f, 0.08f, k);
  g.disc(-0.22f, 0.2f, 0.14f, lighter(k, 0.6f));
}

void skull(const Pen& g, glm::vec4 k = Bone) {
  g.disc(0.0f, -0.15f, 0.78f, k);
  g.box(-0.45f, 0.3f, 0.45f, 0.85f, k, 0.15f);
  g.disc(-0.3f, -0.1f, 0.22f, Ink);
  g.disc(0.3f, -0.1f, 0.22f, Ink);
  g.tri(0.0f, 0.15f, -0.1f, 0.35f, 0.1f, 0.35f, Ink);
  for (float x : {-0.22f, 0.0f, 0.22f}) g.seg(x, 0.55f, x, 0.85f, Ink, 0.06f);
}

void clock(const Pen& g, glm::vec4 face = White) {
  g.disc(0, 0, 0.9f, face);
  g.ring(0, 0, 0.9f, Ink, 0.14f);
  g.seg(0, 0, 0, -0.6f, Ink, 0.12f);
  g.seg(0, 0, 0.42f, 0.2f, Ink, 0.12f);
  g.disc(0, 0, 0.1f, Ink);
}

void target(const Pen& g) {
  g.disc(0, 0, 0.92f, Red);
  g.disc(0, 0, 0.68f, White);
  g.disc(0, 0, 0.44f, Red);
  g.disc(0, 0, 0.2f, White);
  g.ring(0, 0, 0.92f, darker(Red, 0.5f), 0.08f);
}

void shield(const Pen& g, glm::vec4 k) {
  const std::array<glm::vec2, 7> s{
      {{-0.8f, -0.85f}, {0.8f, -0.85f}, {0.8f, 0.05f}, {0.3f, 0.72f}, {0.0f, 0.97f}, {-0.3f, 0.72f}, {-0.8f, 0.05f}}};
  g.poly(s, k, darker(k, 0.4f), 0.12f);
  g.box(-0.6f, -0.68f, -0.1f, -0.1f, lighter(k, 0.35f), 0.05f);
}

// An arrow from (x0, y0) to (x1, y1) with its head at the end.
void arrow(const Pen& g, float x0, float y0, float x1, float y1, glm::vec4 k, float th = 0.16f) {
  // The lower limit on the length keeps the division valid when both ends coincide; the direction
  // is then zero and the head shrinks to a point instead of becoming NaN.
  const float dx = x1 - x0, dy = y1 - y0, len = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
  // The head's length follows the line width, not the arrow's length: a width of 0.16 gives a head
  // of 0.384. A very short arrow is therefore mostly head.
  const float ux = dx / len, uy = dy / len, head = th * 2.4f;
  // The shaft stops 0.8 of a head before the tip. Run to the end, its blunt corners would show
  // beside the point; stopped a full head short, it would only touch the head's base instead of
  // overlapping it.
  g.seg(x0, y0, x1 - ux * head * 0.8f, y1 - uy * head * 0.8f, k, th);
  // The back corners lie one head length behind the tip and 0.75 of it to either side, along the
  // direction turned by a quarter: (-uy, ux) and its opposite.
  g.tri(x1, y1, x1 - ux * head - uy * head * 0.75f, y1 - uy * head + ux * head * 0.75f,
        x1 - ux * head + uy * head * 0.75f, y1 - uy * head - ux * head * 0.75f, k);
}

// A sword from its grip at (x0, y0) to its point at (x1, y1).
void sword(const Pen& g, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0, len = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
  // The point (gx, gy) is where grip meets blade, 28 percent along the length. For a sword from
  // (-0.8, 0.8) to (0.8, -0.8) it is (-0.352, 0.352).
  const float ux = dx / len, uy = dy / len, gx = x0 + ux * len * 0.28f, gy = y0 + uy * len * 0.28f;
  g.seg(gx, gy, x1, y1, darker(Steel, 0.45f), 0.26f);
  g.seg(gx, gy, x1, y1, Steel, 0.16f);
  g.seg(x0, y0, gx, gy, Wood, 0.16f);
  // The guard crosses the sword at a right angle and reaches a fixed 0.28 to each side, whatever
  // the sword's length. It comes last so that it covers the joint between grip and blade.
  g.seg(gx - uy * 0.28f, gy + ux * 0.28f, gx + uy * 0.28f, gy - ux * 0.28f, Gold, 0.14f);
}

void bottle(const Pen& g, glm::vec4 k) {
  g.box(-0.42f, -0.2f, 0.42f, 0.92f, darker(k, 0.5f), 0.28f);
  g.box(-0.34f, -0.12f, 0.34f, 0.84f, k, 0.22f);
  g.box(-0.16f, -0.72f, 0.16f, -0.16f, lighter(k, 0.5f));
  g.box(-0.22f, -0.92f, 0.22f, -0.7f, Wood, 0.05f);
  g.box(-0.22f, 0.05f, -0.1f, 0.6f, lighter(k, 0.7f), 0.05f);
}

void boot(const Pen& g, glm::vec4 k = {0.55f, 0.35f, 0.2f, 1.0f}) {
  g.box(-0.55f, -0.8f, 0.1f, 0.55f, k, 0.1f);
  g.box(-0.55f, 0.2f, 0.85f, 0.75f, k, 0.25f);
  g.box(-0.6f, 0.62f, 0.9f, 0.85f, darker(k, 0.6f), 0.08f);
  for (float y : {-0.5f, -0.25f, 0.0f}) g.seg(-0.4f, y, -0.05f, y, lighter(k, 0.5f), 0.07f);
}

void burst(const Pen& g, glm::vec4 k, int points = 8, float inner = 0.5f) {
  // One point takes two slices, so 8 points make 16 slices of 22.5 degrees. Even slices run from a
  // tip to a notch and odd ones back to a tip. They share edges instead of overlapping, so a
  // translucent colour, as behind the open chest, stays even.
  const float step = Pi / static_cast<float>(points);
  for (int i = 0; i < points * 2; ++i) {
    const float a0 = static_cast<float>(i) * step, a1 = a0 + step;
    const float d0 = i % 2 ? inner : 0.98f, d1 = i % 2 ? 0.98f : inner;
    g.tri(0, 0, std::cos(a0) * d0, std::sin(a0) * d0, std::cos(a1) * d1, std::sin(a1) * d1, k);
  }
}

void cross(const Pen& g, glm::vec4 k = Red) {
  g.box(-0.22f, -0.7f, 0.22f, 0.7f, k, 0.06f);
  g.box(-0.7f, -0.22f, 0.7f, 0.22f, k, 0.06f);
}

void gift(const Pen& g, glm::vec4 k) {
  g.box(-0.8f, -0.25f, 0.8f, 0.9f, k, 0.08f);
  g.box(-0.9f, -0.5f, 0.9f, -0.15f, lighter(k, 0.2f), 0.06f);
  g.box(-0.14f, -0.5f, 0.14f, 0.9f, Gold);
  g.ring(-0.3f, -0.66f, 0.2f, Gold, 0.12f);
  g.ring(0.3f, -0.66f, 0.2f, Gold, 0.12f);
  g.frame(-0.8f, -0.25f, 0.8f, 0.9f, darker(k, 0.45f), 0.09f, 0.08f);
}

void chest(const Pen& g, glm::vec4 k, bool open) {
  const glm::vec4 band = darker(k, 0.55f);
  if (open) {
    // The glow has to come before the lid and the body, which then hide its middle and leave only
    // the rays showing around and between them.
    burst(g.at(0.0f, -0.15f, 0.9f), {1.0f, 0.95f, 0.6f, 0.55f}, 10, 0.3f);
    g.box(-0.85f, -0.95f, 0.85f, -0.55f, k, 0.12f);  // the lid, thrown back
    g.frame(-0.85f, -0.95f, 0.85f, -0.55f, band, 0.08f, 0.12f);
    g.box(-0.75f, -0.2f, 0.75f, 0.05f, {1.0f, 0.9f, 0.45f, 1.0f}, 0.05f);
  } else {
    g.box(-0.9f, -0.55f, 0.9f, 0.05f, lighter(k, 0.15f), 0.3f);
    g.frame(-0.9f, -0.55f, 0.9f, 0.05f, band, 0.08f, 0.3f);
  }
  g.box(-0.9f, 0.0f, 0.9f, 0.85f, k, 0.08f);
  g.frame(-0.9f, 0.0f, 0.9f, 0.85f, band, 0.08f, 0.08f);
  // The bands start at the top of the closed lid, -0.55, so that they run over lid and body alike.
  // On an open chest they start at -0.05, or they would cross the gap under the raised lid.
  g.box(-0.6f, open ? -0.05f : -0.55f, -0.42f, 0.85f, band);
  g.box(0.42f, open ? -0.05f : -0.55f, 0.6f, 0.85f, band);
  g.box(-0.16f, -0.1f, 0.16f, 0.3f, Gold, 0.05f);
  g.disc(0.0f, 0.12f, 0.06f, Ink);
}

void crystal(const Pen& g, glm::vec4 k = {0.62f, 0.42f, 1.0f, 1.0f}) {
  const std::array<glm::vec2, 5> c{{{0.0f, -0.95f}, {0.45f, -0.35f}, {0.3f, 0.9f}, {-0.3f, 0.9f}, {-0.45f, -0.35f}}};
  g.poly(c, k, darker(k, 0.4f), 0.1f);
  g.tri(0.0f, -0.95f, 0.0f, 0.9f, -0.45f, -0.35f, lighter(k, 0.35f));
}

// A low-poly fighter's head and shoulders: body colour, a hat by kind.
void figure(const Pen& g, glm::vec4 body, glm::vec4 hat, int hatKind) {
  const glm::vec4 skin{0.96f, 0.8f, 0.66f, 1.0f};
  g.box(-0.62f, 0.2f, 0.62f, 1.0f, body, 0.35f);
  g.frame(-0.62f, 0.2f, 0.62f, 1.0f, darker(body, 0.45f), 0.07f, 0.35f);
  g.disc(0.0f, -0.2f, 0.46f, skin);
  g.ring(0.0f, -0.2f, 0.46f, darker(skin, 0.5f), 0.06f);
  g.disc(-0.16f, -0.2f, 0.06f, Ink);
  g.disc(0.16f, -0.2f, 0.06f, Ink);
  // Any id may be passed as the hat kind: 7 gives the helmet of kind 2. The default takes
  // remainder 4 and also the negative remainders that C++ yields for negative ids, such as -3 for
  // -3.
  switch (hatKind % 5) {
    case 0:  // a cap with a peak
      g.box(-0.46f, -0.72f, 0.46f, -0.42f, hat, 0.2f);
      g.box(0.0f, -0.5f, 0.66f, -0.4f, darker(hat, 0.8f), 0.04f);
      break;
    case 1:  // a tall hat
      g.box(-0.58f, -0.58f, 0.58f, -0.48f, hat);
      g.box(-0.32f, -1.0f, 0.32f, -0.56f, hat, 0.04f);
      break;
    case 2:  // a helmet with a crest
      g.box(-0.5f, -0.74f, 0.5f, -0.3f, hat, 0.25f);
      g.box(-0.06f, -0.98f, 0.06f, -0.66f, Red);
      break;
    case 3: {  // a crown
      // The crown is gold whatever hat colour was passed, so skins with this hat differ only by
      // their body colour.
      const glm::vec4 k = Gold;
      g.box(-0.36f, -0.72f, 0.36f, -0.5f, k);
      for (float x : {-0.3f, 0.0f, 0.3f}) g.tri(x - 0.12f, -0.7f, x + 0.12f, -0.7f, x, -0.98f, k);
      break;
    }
    default:  // a headband
      g.box(-0.48f, -0.42f, 0.48f, -0.3f, hat);
      break;
  }
}

void hand(const Pen& g) {
  // A pointing hand: the finger up, the palm below, a white glove with a dark outline.
  const glm::vec4 glove{0.98f, 0.97f, 0.94f, 1.0f};
  g.box(-0.28f, -1.0f, 0.06f, 0.1f, Ink, 0.17f);
  g.box(-0.55f, -0.12f, 0.62f, 0.98f, Ink, 0.3f);
  g.box(-0.21f, -0.93f, -0.01f, 0.1f, glove, 0.1f);
  g.box(-0.48f, -0.05f, 0.55f, 0.9f, glove, 0.25f);
  for (float x : {0.12f, 0.32f}) g.seg(x, -0.02f, x, 0.25f, darker(glove, 0.6f), 0.05f);
}

void medkit(const Pen& g) {
  g.box(-0.3f, -0.85f, 0.3f, -0.45f, darker(Red, 0.5f), 0.12f);
  g.box(-0.9f, -0.55f, 0.9f, 0.8f, White, 0.18f);
  g.frame(-0.9f, -0.55f, 0.9f, 0.8f, darker(Red, 0.5f), 0.1f, 0.18f);
  cross(g.at(0.0f, 0.12f, 0.72f));
}

void armour(const Pen& g, glm::vec4 k) {
  const std::array<glm::vec2, 8> body{{{-0.35f, -0.85f},
                                       {0.35f, -0.85f},
                                       {0.9f, -0.55f},
                                       {0.72f, -0.05f},
                                       {0.55f, 0.1f},
                                       {0.5f, 0.92f},
                                       {-0.5f, 0.92f},
                                       {-0.55f, 0.1f}}};
  const std::array<glm::vec2, 3> leftShoulder{{{-0.35f, -0.85f}, {-0.55f, 0.1f}, {-0.9f, -0.55f}}};
  g.poly(body, k, darker(k, 0.4f), 0.1f);
  // The body's outline cuts straight across on the left, so that shoulder is a triangle of its
  // own. It is filled with no border, and the two strokes after it trace only its outer edges; a
  // full border would draw a second line along the seam.
  g.poly(leftShoulder, k, darker(k, 0.4f), 0.0f);
  g.seg(-0.9f, -0.55f, -0.35f, -0.85f, darker(k, 0.4f), 0.1f);
  g.seg(-0.9f, -0.55f, -0.55f, 0.1f, darker(k, 0.4f), 0.1f);
  g.tri(-0.35f, -0.85f, 0.35f, -0.85f, 0.0f, -0.5f, darker(k, 0.5f));  // the neck
  g.seg(0.0f, -0.45f, 0.0f, 0.85f, darker(k, 0.6f), 0.07f);
  g.box(-0.5f, 0.4f, 0.5f, 0.56f, darker(k, 0.6f));
  g.disc(-0.3f, -0.35f, 0.1f, lighter(k, 0.5f));
}

void ringBand(const Pen& g, glm::vec4 stone, bool goldBand) {
  const glm::vec4 metal = goldBand ? Gold : Steel;
  g.ring(0.0f, 0.2f, 0.62f, darker(metal, 0.45f), 0.3f);
  g.ring(0.0f, 0.2f, 0.62f, metal, 0.18f);
  gem(g.at(0.0f, -0.55f, 0.4f), stone);
}

// A world's badge: its sky, its ground and one landmark in the world's palette.
void world(const Pen& g, int id) {
  struct Palette {
    glm::vec4 sky, ground, mark;
  };
  // Indexed by world id minus one, so the order of the rows must match the cases of the switch
  // below.
  static constexpr Palette P[] = {
      {{0.55f, 0.80f, 0.98f, 1.0f}, {0.38f, 0.70f, 0.30f, 1.0f}, {0.20f, 0.50f, 0.22f, 1.0f}},  // green valley
      {{0.98f, 0.82f, 0.55f, 1.0f}, {0.86f, 0.66f, 0.38f, 1.0f}, {0.70f, 0.45f, 0.25f, 1.0f}},  // desert canyon
      {{0.72f, 0.86f, 0.98f, 1.0f}, {0.92f, 0.96f, 1.00f, 1.0f}, {0.55f, 0.72f, 0.90f, 1.0f}},  // frozen peaks
      {{0.45f, 0.22f, 0.22f, 1.0f}, {0.30f, 0.24f, 0.24f, 1.0f}, {1.00f, 0.45f, 0.10f, 1.0f}},  // volcano island
      {{0.40f, 0.45f, 0.95f, 1.0f}, {0.92f, 0.92f, 0.98f, 1.0f}, {0.98f, 0.85f, 0.40f, 1.0f}},  // sky temple
  };
  // Ids outside 1 to 5 take the nearest world, so 0 shows the first and 9 the last. The switch
  // clamps in the same way, which keeps palette and landmark together and the table index in
  // range.
  const Palette& p = P[static_cast<size_t>(std::clamp(id, 1, 5) - 1)];
  g.disc(0, 0, 0.95f, p.sky);
  // The path is kept in the shared draw list, so points left there by other code would join this
  // shape. The arc runs clockwise from 0.25 radians to the same height on the left, and the fill
  // closes it with a straight horizon at about y = 0.235. The landmarks stand at 0.3 or a little
  // lower, just inside the ground, apart from the temple.
  g.dl.PathClear();
  // The ground: the lower part of the disc.
  g.dl.PathArcTo(g.c, 0.95f * g.r, 0.25f, Pi - 0.25f, 24);
  g.dl.PathFillConvex(g.col(p.ground));
  switch (std::clamp(id, 1, 5)) {
    case 1:  // a tree
      g.box(-0.08f, -0.1f, 0.08f, 0.35f, {0.45f, 0.3f, 0.15f, 1.0f});
      g.disc(0.0f, -0.35f, 0.4f, p.mark);
      break;
    case 2:  // a mesa of stone
      g.box(-0.55f, -0.45f, 0.15f, 0.3f, p.mark, 0.06f);
      g.box(0.2f, -0.15f, 0.6f, 0.3f, darker(p.mark, 0.85f), 0.06f);
      g.disc(0.5f, -0.55f, 0.16f, {1.0f, 0.95f, 0.6f, 1.0f});
      break;
    case 3:  // snowy peaks
      g.tri(-0.8f, 0.3f, -0.2f, -0.6f, 0.4f, 0.3f, p.mark);
      g.tri(-0.2f, 0.3f, 0.35f, -0.35f, 0.85f, 0.3f, darker(p.mark, 0.85f));
      g.tri(-0.36f, -0.36f, -0.2f, -0.6f, -0.04f, -0.36f, White);
      break;
    case 4:  // a volcano with its fire
      g.tri(-0.75f, 0.3f, -0.2f, -0.4f, 0.2f, -0.4f, {0.35f, 0.22f, 0.2f, 1.0f});
      g.tri(-0.75f, 0.3f, 0.2f, -0.4f, 0.75f, 0.3f, {0.35f, 0.22f, 0.2f, 1.0f});
      g.tri(-0.25f, -0.4f, 0.25f, -0.4f, 0.0f, -0.8f, p.mark);
      break;
    default:  // a temple on a cloud
      g.disc(-0.35f, 0.2f, 0.25f, White);
      g.disc(0.3f, 0.2f, 0.28f, White);
      g.tri(-0.5f, -0.35f, 0.5f, -0.35f, 0.0f, -0.75f, p.mark);
      for (float x : {-0.38f, -0.13f, 0.13f, 0.38f}) g.box(x - 0.06f, -0.35f, x + 0.06f, 0.05f, p.mark);
      break;
  }
  // The rim comes last, to cover the edges where sky and ground meet the outside of the disc.
  g.ring(0, 0, 0.95f, darker(p.ground, 0.45f), 0.1f);
}

// A rounded tile in the image's colour (the quality backgrounds, cells).
void tile(const Pen& g, glm::vec4 k, bool dashed) {
  g.box(-0.96f, -0.96f, 0.96f, 0.96f, k, 0.22f);
  // A lighter panel over the upper half suggests light from above. On a white tile it cannot be
  // seen, since lighter() leaves white unchanged.
  g.box(-0.86f, -0.86f, 0.86f, -0.05f, lighter(k, 0.18f), 0.16f);
  g.frame(-0.96f, -0.96f, 0.96f, 0.96f, darker(k, 0.5f), 0.07f, 0.22f);
  // Despite the name, the flag adds a plus sign in the middle of the tile; the border stays solid.
  if (dashed) {
    g.seg(-0.3f, 0.0f, 0.3f, 0.0f, lighter(k, 0.35f), 0.09f);
    g.seg(0.0f, -0.3f, 0.0f, 0.3f, lighter(k, 0.35f), 0.09f);
  }
}

// ---------------------------------------------------------------- pictures

using Paint = void (*)(const Pen&, int number);

// Currencies, keys and rewards.
void pCoin(const Pen& g, int) { coin(g); }
void pCoins(const Pen& g, int) {
  coin(g.at(-0.35f, 0.3f, 0.6f));
  coin(g.at(0.35f, 0.3f, 0.6f));
  coin(g.at(0.0f, -0.3f, 0.6f));
}
void pGem(const Pen& g, int) { gem(g); }
void pGems(const Pen& g, int) {
  gem(g.at(-0.4f, 0.3f, 0.55f));
  gem(g.at(0.4f, 0.3f, 0.55f));
  gem(g.at(0.0f, -0.3f, 0.62f));
}
void pKey(const Pen& g, int) { key(g, Gold); }
void pKey1(const Pen& g, int) { key(g, Key1Colour); }
void pKey2(const Pen& g, int) { key(g, Key2Colour); }
void pEnergy(const Pen& g, int) { bolt(g); }
void pMedkit(const Pen& g, int) { medkit(g); }
void pExp(const Pen& g, int) { star(g, {0.55f, 0.85f, 0.30f, 1.0f}); }
// A white main colour counts as none given, so an untouched white image shows a gold star, and so
// does one set to white on purpose. The check mark and the shop chests choose their defaults in
// the same way.
void pStar(const Pen& g, int) { star(g, g.base == White ? Gold : g.base); }
void pCheck(const Pen& g, int) {
  const glm::vec4 k = g.base == White ? Green : g.base;
  g.seg(-0.7f, 0.0f, -0.15f, 0.55f, darker(k, 0.45f), 0.36f);
  g.seg(-0.15f, 0.55f, 0.75f, -0.6f, darker(k, 0.45f), 0.36f);
  g.seg(-0.7f, 0.0f, -0.15f, 0.55f, k, 0.22f);
  g.seg(-0.15f, 0.55f, 0.75f, -0.6f, k, 0.22f);
}
void pHand(const Pen& g, int) { hand(g); }
void pAttention(const Pen& g, int) {
  g.disc(0, 0, 0.9f, g.base);
  g.ring(0, 0, 0.9f, White, 0.1f);
  g.box(-0.1f, -0.6f, 0.1f, 0.2f, White, 0.08f);
  g.disc(0.0f, 0.45f, 0.12f, White);
}
void pLight(const Pen& g, int) {
  // Soft rays behind a reward.
  const glm::vec4 k{g.base.r, g.base.g, g.base.b, 0.35f};
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * Pi / 6.0f;
    // Twelve rays stand 30 degrees, or about 0.52 radians, apart. Each is 0.24 radians wide, so a
    // little less than half of the circle is lit and the gaps stay clear.
    g.tri(0, 0, std::cos(a - 0.12f), std::sin(a - 0.12f), std::cos(a + 0.12f), std::sin(a + 0.12f), k);
  }
  g.disc(0, 0, 0.4f, {g.base.r, g.base.g, g.base.b, 0.3f});
}
void pReward(const Pen& g, int) { gift(g, Purple); }
void pFighters(const Pen& g, int) {
  figure(g.at(-0.35f, 0.05f, 0.62f), {0.55f, 0.6f, 0.7f, 1.0f}, {0.45f, 0.5f, 0.6f, 1.0f}, 4);
  figure(g.at(0.3f, 0.1f, 0.7f), Blue, Red, 0);
}

// The match's states beside the health bar.
void pPoison(const Pen& g, int) { drop(g, {0.45f, 0.85f, 0.25f, 1.0f}); }
void pCandyPoison(const Pen& g, int) { drop(g, {0.95f, 0.45f, 0.75f, 1.0f}); }
void pRegen(const Pen& g, int) {
  g.disc(0, 0, 0.95f, White);
  cross(g);
}
void pQuad(const Pen& g, int) {
  burst(g, Purple, 4, 0.4f);
  g.disc(0, 0, 0.42f, Purple);
}

// Chests: the shop's by key, the miner's filling with crystals (0 … 3).
void pChestKey1(const Pen& g, int) { chest(g, g.base == White ? Key1Colour : g.base, false); }
void pChestKey2(const Pen& g, int) { chest(g, g.base == White ? Key2Colour : g.base, false); }
void pChestOpenKey1(const Pen& g, int) { chest(g, g.base == White ? Key1Colour : g.base, true); }
void pChestOpenKey2(const Pen& g, int) { chest(g, g.base == White ? Key2Colour : g.base, true); }
void pMinerChest(const Pen& g, int fullness) {
  // The number comes from the name and can be anything, so it is limited to the three crystals
  // that fit. They fill from the left: 2 draws them at x = -0.45 and 0.
  const int n = std::clamp(fullness, 0, 3);
  for (int i = 0; i < n; ++i) crystal(g.at(-0.45f + 0.45f * static_cast<float>(i), -0.45f, 0.42f));
  const Pen body = g.at(0.0f, 0.2f, 0.8f);
  body.box(-0.9f, -0.2f, 0.9f, 0.85f, {0.45f, 0.35f, 0.6f, 1.0f}, 0.1f);
  body.frame(-0.9f, -0.2f, 0.9f, 0.85f, Ink, 0.08f, 0.1f);
  body.box(-0.9f, -0.2f, 0.9f, 0.1f, {0.6f, 0.5f, 0.75f, 1.0f}, 0.1f);
  body.box(-0.15f, 0.05f, 0.15f, 0.4f, Gold, 0.05f);
}

// Quests by their goal.
void qThrows(const Pen& g, int) {
  for (float y : {-0.4f, 0.0f, 0.4f}) g.seg(-0.95f, y, -0.45f, y, {1, 1, 1, 0.8f}, 0.08f);
  sword(g, -0.35f, 0.6f, 0.85f, -0.7f);
}
void qHits(const Pen& g, int) {
  burst(g, {1.0f, 0.85f, 0.2f, 1.0f}, 7, 0.5f);
  burst(g.at(0, 0, 0.6f), {1.0f, 0.45f, 0.15f, 1.0f}, 7, 0.5f);
}
void qKills(const Pen& g, int) { skull(g); }
void qLevel(const Pen& g, int) {
  star(g.at(0.0f, 0.25f, 0.72f), Gold);
  arrow(g, 0.0f, -0.3f, 0.0f, -0.98f, Green, 0.22f);
}
void qGames(const Pen& g, int) {
  g.seg(-0.6f, -0.95f, -0.6f, 0.95f, Wood, 0.14f);
  g.tri(-0.55f, -0.9f, 0.85f, -0.55f, -0.55f, -0.15f, Red);
}
void qCoins(const Pen& g, int) { pCoins(g, 0); }
void qAlive(const Pen& g, int) { clock(g); }
void qFirstSeconds(const Pen& g, int) {
  clock(g.at(-0.2f, 0.1f, 0.8f));
  bolt(g.at(0.6f, -0.55f, 0.45f));
}
void qRun(const Pen& g, int) { boot(g); }
void qWeapons(const Pen& g, int) {
  sword(g, -0.75f, 0.75f, 0.8f, -0.8f);
  sword(g, 0.75f, 0.75f, -0.8f, -0.8f);
}
void qKillPoison(const Pen& g, int) {
  skull(g.at(-0.15f, 0.1f, 0.8f));
  drop(g.at(0.62f, -0.55f, 0.4f), {0.45f, 0.85f, 0.25f, 1.0f});
}
void qAlivePoison(const Pen& g, int) {
  heart(g.at(-0.15f, 0.1f, 0.8f));
  drop(g.at(0.62f, -0.55f, 0.4f), {0.45f, 0.85f, 0.25f, 1.0f});
}
void qLives(const Pen& g, int) { heart(g); }
void qSkulls(const Pen& g, int count) {
  // The row is centred by counting from its middle: two skulls sit at -0.33 and 0.33, three at
  // -0.54, 0 and 0.54. Neighbours overlap and the later one lies on top. Three reach about 0.89 to
  // each side; a fourth at this size would reach 1.16, so a longer row needs a smaller scale.
  const float s = count >= 3 ? 0.45f : 0.55f;
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * s * 1.2f;
    skull(g.at(x, 0.0f, s));
  }
}
void qDouble(const Pen& g, int) { qSkulls(g, 2); }
void qTriple(const Pen& g, int) { qSkulls(g, 3); }
void qButcher(const Pen& g, int) {
  // A cleaver.
  g.box(-0.75f, -0.7f, 0.45f, 0.2f, darker(Steel, 0.45f), 0.08f);
  g.box(-0.68f, -0.63f, 0.38f, 0.13f, Steel, 0.06f);
  g.disc(-0.45f, -0.4f, 0.08f, darker(Steel, 0.5f));
  g.box(0.38f, -0.38f, 0.95f, -0.12f, Wood, 0.08f);
  g.box(-0.68f, 0.02f, 0.38f, 0.13f, White);
}
void qBullseye(const Pen& g, int) {
  target(g);
  arrow(g, 0.95f, -0.95f, 0.05f, -0.05f, Wood, 0.12f);
}
void qBottles(const Pen& g, int) {
  bottle(g.at(-0.35f, 0.1f, 0.7f), {0.35f, 0.7f, 1.0f, 1.0f});
  bottle(g.at(0.4f, 0.15f, 0.62f), {0.5f, 0.9f, 0.4f, 1.0f});
}
void qMega(const Pen& g, int) {
  burst(g, {1.0f, 0.45f, 0.1f, 1.0f}, 9, 0.6f);
  skull(g.at(0.0f, 0.1f, 0.62f));
  star(g.at(0.0f, -0.78f, 0.3f), Gold);
}

// Perks by what they do.
void kExp(const Pen& g, int) {
  star(g, {0.55f, 0.85f, 0.30f, 1.0f});
  arrow(g.at(0.6f, 0.5f, 0.45f), 0.0f, 0.8f, 0.0f, -0.9f, White, 0.3f);
}
void kGold(const Pen& g, int) {
  coin(g);
  arrow(g.at(0.6f, 0.5f, 0.45f), 0.0f, 0.8f, 0.0f, -0.9f, Green, 0.3f);
}
void kIngameExp(const Pen& g, int) {
  star(g.at(-0.25f, 0.1f, 0.75f), {0.55f, 0.85f, 0.30f, 1.0f});
  sword(g.at(0.45f, 0.0f, 0.55f), -0.6f, 0.8f, 0.6f, -0.8f);
}
void kBulletPoison(const Pen& g, int) {
  sword(g, -0.8f, 0.8f, 0.7f, -0.7f);
  drop(g.at(0.55f, 0.45f, 0.42f), {0.45f, 0.85f, 0.25f, 1.0f});
}
void kBulletSize(const Pen& g, int) {
  g.disc(0, 0, 0.45f, Steel);
  g.ring(0, 0, 0.45f, Ink, 0.08f);
  for (int i = 0; i < 4; ++i) {
    const float a = Pi * 0.25f + static_cast<float>(i) * Pi * 0.5f;
    arrow(g, std::cos(a) * 0.55f, std::sin(a) * 0.55f, std::cos(a) * 0.98f, std::sin(a) * 0.98f, White, 0.12f);
  }
}
void kBulletSpeed(const Pen& g, int) {
  for (float y : {-0.45f, 0.45f}) g.seg(-0.95f, y, -0.3f, y, {1, 1, 1, 0.8f}, 0.08f);
  arrow(g, -0.7f, 0.0f, 0.95f, 0.0f, White, 0.2f);
}
void kCandy(const Pen& g, int) {
  drop(g.at(-0.3f, 0.1f, 0.75f), {0.95f, 0.45f, 0.75f, 1.0f});
  g.disc(0.55f, -0.5f, 0.3f, {0.95f, 0.45f, 0.75f, 1.0f});
  g.ring(0.55f, -0.5f, 0.18f, White, 0.07f);
}
void kCrit(const Pen& g, int) {
  burst(g, {1.0f, 0.85f, 0.2f, 1.0f}, 6, 0.42f);
  g.disc(0, 0, 0.22f, Red);
}
void kDamage(const Pen& g, int) { sword(g, -0.8f, 0.8f, 0.8f, -0.8f); }
void kExplosion(const Pen& g, int) {
  burst(g, {1.0f, 0.45f, 0.1f, 1.0f}, 9, 0.55f);
  burst(g.at(0, 0, 0.6f), {1.0f, 0.85f, 0.25f, 1.0f}, 9, 0.55f);
}
void kExtraBullet(const Pen& g, int) {
  arrow(g, -0.8f, 0.35f, 0.9f, -0.5f, White, 0.14f);
  arrow(g, -0.8f, 0.85f, 0.9f, 0.0f, White, 0.14f);
  g.disc(-0.7f, -0.55f, 0.25f, Green);
  g.seg(-0.85f, -0.55f, -0.55f, -0.55f, White, 0.07f);
  g.seg(-0.7f, -0.7f, -0.7f, -0.4f, White, 0.07f);
}
void kBack(const Pen& g, int) {
  arrow(g, -0.1f, 0.0f, 0.9f, 0.0f, White, 0.16f);
  arrow(g, -0.1f, 0.0f, -0.95f, 0.0f, Gold, 0.16f);
  g.disc(-0.1f, 0.0f, 0.16f, Ink);
}
void kSides(const Pen& g, int) {
  arrow(g, 0.0f, 0.6f, 0.0f, -0.95f, White, 0.14f);
  arrow(g, 0.0f, 0.6f, -0.85f, -0.45f, Gold, 0.14f);
  arrow(g, 0.0f, 0.6f, 0.85f, -0.45f, Gold, 0.14f);
}
void kGift(const Pen& g, int) { gift(g, {0.3f, 0.7f, 0.95f, 1.0f}); }
void kGuardPoison(const Pen& g, int) {
  shield(g, Steel);
  drop(g.at(0.1f, 0.0f, 0.42f), {0.45f, 0.85f, 0.25f, 1.0f});
}
void kGuardPunches(const Pen& g, int) {
  shield(g, Steel);
  burst(g.at(0.1f, 0.0f, 0.42f), {1.0f, 0.85f, 0.4f, 1.0f}, 6, 0.45f);
}
void kGuardTraps(const Pen& g, int) {
  shield(g, Steel);
  for (float x : {-0.22f, 0.08f, 0.38f}) g.tri(x - 0.13f, 0.25f, x + 0.13f, 0.25f, x, -0.2f, Steel);
}
void kGuardWeapons(const Pen& g, int) {
  shield(g, Steel);
  sword(g.at(0.1f, 0.0f, 0.5f), -0.7f, 0.7f, 0.7f, -0.7f);
}
void kHeal(const Pen& g, int) {
  heart(g.at(-0.1f, 0.1f, 0.85f), {0.95f, 0.35f, 0.4f, 1.0f});
  cross(g.at(0.55f, -0.55f, 0.4f), Green);
}
void kMaxHealth(const Pen& g, int) {
  heart(g);
  cross(g.at(0.0f, 0.0f, 0.38f), White);
}
void kMoveSpeed(const Pen& g, int) {
  for (float y : {-0.3f, 0.1f, 0.5f}) g.seg(-0.98f, y, -0.62f, y, {1, 1, 1, 0.8f}, 0.08f);
  boot(g.at(0.2f, 0.0f, 0.8f));
}
void wall(const Pen& g, float x0, float x1) {
  g.box(x0, -0.85f, x1, 0.85f, {0.70f, 0.28f, 0.20f, 1.0f}, 0.05f);
  for (float y : {-0.42f, 0.0f, 0.42f}) g.seg(x0, y, x1, y, {0.8f, 0.76f, 0.68f, 1.0f}, 0.05f);
}
void kObstaclePierce(const Pen& g, int) {
  wall(g, -0.15f, 0.15f);
  arrow(g, -0.95f, 0.0f, 0.95f, 0.0f, White, 0.14f);
}
void kObstacleRebound(const Pen& g, int) {
  wall(g, 0.6f, 0.92f);
  g.seg(-0.9f, 0.7f, 0.5f, 0.0f, White, 0.14f);
  arrow(g, 0.5f, 0.0f, -0.9f, -0.7f, Gold, 0.14f);
}
void kPlayerPierce(const Pen& g, int) {
  figure(g.at(0.0f, 0.1f, 0.7f), {0.5f, 0.55f, 0.65f, 1.0f}, Red, 4);
  arrow(g, -0.95f, 0.25f, 0.95f, 0.25f, White, 0.14f);
}
void kPunch(const Pen& g, int) {
  burst(g, {1.0f, 0.85f, 0.4f, 1.0f}, 8, 0.6f);
  g.box(-0.45f, -0.4f, 0.45f, 0.45f, {0.96f, 0.8f, 0.66f, 1.0f}, 0.2f);
  g.frame(-0.45f, -0.4f, 0.45f, 0.45f, Ink, 0.07f, 0.2f);
  for (float x : {-0.22f, 0.0f, 0.22f}) g.seg(x, -0.4f, x, -0.1f, Ink, 0.05f);
}
void kReload(const Pen& g, int) {
  g.dl.PathClear();
  // With y down, angles grow clockwise. The arc runs from -18 to 261 degrees, which leaves an
  // opening of 81 degrees at the upper right, and the triangle sits at its starting end. The path
  // is cleared first because the draw list shares it with other shapes.
  g.dl.PathArcTo(g.c, 0.7f * g.r, -Pi * 0.1f, Pi * 1.45f, 24);
  g.dl.PathStroke(g.col(White), 0, g.w(0.16f));
  const float a = -Pi * 0.1f;
  g.tri(std::cos(a) * 0.7f + 0.3f, std::sin(a) * 0.7f, std::cos(a) * 0.7f - 0.3f, std::sin(a) * 0.7f,
        std::cos(a) * 0.7f, std::sin(a) * 0.7f + 0.35f, White);
  g.disc(0, 0, 0.22f, Gold);
}
void kRotating(const Pen& g, int) {
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * Pi * 2.0f / 3.0f;
    sword(g, 0.0f, 0.0f, std::cos(a) * 0.95f, std::sin(a) * 0.95f);
  }
  g.disc(0, 0, 0.2f, darker(Steel, 0.5f));
}
void kThrowDistance(const Pen& g, int) {
  // The dots climb towards the arrow's tail: at x = -0.9, -0.6 and -0.3 their y is 0.5, 0.38 and
  // 0.26.
  for (float x : {-0.9f, -0.6f, -0.3f}) g.disc(x, 0.5f - (x + 0.9f) * 0.4f, 0.07f, White);
  arrow(g, -0.1f, 0.35f, 0.95f, -0.6f, White, 0.16f);
}
void kBackground(const Pen& g, glm::vec4 k) {
  std::array<glm::vec2, 6> hex;
  for (size_t i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at the top and bottom and upright sides left and right.
    // The radius of 0.98 leaves the border a little room inside the unit box.
    const float a = Pi / 6.0f + static_cast<float>(i) * Pi / 3.0f;
    hex[i] = {std::cos(a) * 0.98f, std::sin(a) * 0.98f};
  }
  g.poly(hex, k, darker(k, 0.45f), 0.08f);
}
void kArcane(const Pen& g, int) { kBackground(g, {0.52f, 0.32f, 0.78f, 1.0f}); }
void kDefense(const Pen& g, int) { kBackground(g, {0.25f, 0.45f, 0.78f, 1.0f}); }
void kOffense(const Pen& g, int) { kBackground(g, {0.78f, 0.30f, 0.25f, 1.0f}); }
void kUtility(const Pen& g, int) { kBackground(g, {0.30f, 0.62f, 0.35f, 1.0f}); }

// Frames, leagues, worlds, equipment.
void pQuality(const Pen& g, int) { tile(g, White, false); }
void pEmptyCell(const Pen& g, int) { tile(g, {0.3f, 0.32f, 0.4f, 0.7f}, true); }
void pLeague(const Pen& g, glm::vec4 metal) {
  shield(g, metal);
  star(g.at(0.0f, -0.1f, 0.42f), lighter(metal, 0.5f));
}
void pBronze(const Pen& g, int) { pLeague(g, {0.78f, 0.5f, 0.28f, 1.0f}); }
void pSilver(const Pen& g, int) { pLeague(g, {0.78f, 0.8f, 0.86f, 1.0f}); }
void pGoldLeague(const Pen& g, int) { pLeague(g, Gold); }
void pWorld(const Pen& g, int id) { world(g, id); }
void pArmour(const Pen& g, int id) { armour(g, idHue(id, 0.45f, 0.8f)); }
// Odd ids get a gold band and even ones steel, while the stone's hue follows the id, so
// neighbouring rings differ in both metal and stone.
void pRing(const Pen& g, int id) { ringBand(g, idHue(id, 0.75f, 0.95f), id % 2 == 1); }
// A generic weapon and figure for a weapon or skin whose model is not registered.
void pWeapon(const Pen& g, int) { sword(g, -0.8f, 0.8f, 0.8f, -0.8f); }
void pSkin(const Pen& g, int id) {
  // The hat's hue is a quarter turn from the body's, so the two do not merge. The names without a
  // number arrive here with id 0, which gives a reddish body with a cap.
  figure(g, idHue(id), hue(static_cast<float>(id) * 0.618034f + 0.25f, 0.7f, 0.85f), id);
}
void pItem(const Pen& g, int) { armour(g, Steel); }

// ---------------------------------------------------------------- the name table

struct Entry {
  std::string_view name;
  Paint paint;
  bool tinted = false;  // the image's colour is the picture's main colour, not a filter over it
};

// Names in full.
constexpr Entry Exact[] = {
    {"coin", pCoin},
    {"soft_money_small", pCoin},
    {"soft_money_big", pCoins},
    {"gem", pGem},
    {"hard_money_small", pGem},
    {"hard_money_big", pGems},
    {"key", pKey},
    {"key1_icon", pKey1},
    {"key2_icon", pKey2},
    {"energy", pEnergy},
    {"energy_icon", pEnergy},
    {"haste", pEnergy},
    {"medkit_big", pMedkit},
    {"exp", pExp},
    {"star", pStar, true},
    {"check", pCheck, true},
    {"hand", pHand},
    {"attention", pAttention, true},
    {"light", pLight, true},
    {"reward", pReward},
    {"fighters", pFighters},
    {"kills", qKills},
    {"poison", pPoison},
    {"candyPoison", pCandyPoison},
    {"regen", pRegen},
    {"quad", pQuad},
    {"chest_closed_Key1", pChestKey1, true},
    {"chest_closed_Key2", pChestKey2, true},
    {"chest_open_Key1", pChestOpenKey1, true},
    {"chest_open_Key2", pChestOpenKey2, true},
    {"quest_icon_make_n_throws", qThrows},
    {"quest_icon_make_n_hits", qHits},
    {"quest_icon_make_n_kills", qKills},
    {"quest_icon_reach_level", qLevel},
    {"quest_icon_play_n_games", qGames},
    {"quest_icon_earn_coins_in_game", qCoins},
    {"quest_icon_be_alive_n_seconds", qAlive},
    {"quest_icon_kill_in_the_first_n_seconds", qFirstSeconds},
    {"quest_icon_run_n_meters", qRun},
    {"quest_icon_kill_with_n_different_weapons", qWeapons},
    {"quest_icon_kill_by_poison", qKillPoison},
    {"quest_icon_be_alive_after_poison", qAlivePoison},
    {"quest_icon_get_n_lives", qLives},
    {"quest_icon_get_n_doublekills", qDouble},
    {"quest_icon_get_n_triplekills", qTriple},
    {"quest_icon_get_n_butchers", qButcher},
    {"quest_icon_get_n_bullseye", qBullseye},
    {"quest_icon_collect_n_bottles", qBottles},
    {"quest_icon_get_n_megakills", qMega},
    {"perk_icon_bonus_exp", kExp},
    {"perk_icon_bonus_gold", kGold},
    {"perk_icon_bonus_ingame_exp", kIngameExp},
    {"perk_icon_bullet_poison", kBulletPoison},
    {"perk_icon_bullet_size", kBulletSize},
    {"perk_icon_bullet_speed", kBulletSpeed},
    {"perk_icon_candy_poison", kCandy},
    {"perk_icon_crit_chance", kCrit},
    {"perk_icon_damage", kDamage},
    {"perk_icon_explosion", kExplosion},
    {"perk_icon_extra_bullet", kExtraBullet},
    {"perk_icon_firemode_back", kBack},
    {"perk_icon_firemode_sides", kSides},
    {"perk_icon_gift_for_everyone", kGift},
    {"perk_icon_guard_poison", kGuardPoison},
    {"perk_icon_guard_punches", kGuardPunches},
    {"perk_icon_guard_traps", kGuardTraps},
    {"perk_icon_guard_weapons", kGuardWeapons},
    {"perk_icon_heal_over_time", kHeal},
    {"perk_icon_max_health", kMaxHealth},
    {"perk_icon_move_speed", kMoveSpeed},
    {"perk_icon_obstacles_penetration", kObstaclePierce},
    {"perk_icon_obstacles_rebound", kObstacleRebound},
    {"perk_icon_players_penetration", kPlayerPierce},
    {"perk_icon_punch", kPunch},
    {"perk_icon_reload_speed", kReload},
    {"perk_icon_rotating_weapon", kRotating},
    {"perk_icon_throw_distance", kThrowDistance},
    {"perk_bg_arcane", kArcane},
    {"perk_bg_defense", kDefense},
    {"perk_bg_offense", kOffense},
    {"perk_bg_utility", kUtility},
    {"quality_1", pQuality},
    {"inventory_cell_empty", pEmptyCell},
    {"league_bg_bronze", pBronze},
    {"league_bg_silver", pSilver},
    {"league_bg_gold", pGoldLeague},
    {"skin", pSkin},
    {"weapon", pWeapon},
    {"item", pItem},
    {"offer_preview", pSkin},
    {"offer_equip", pItem},
};

// Names that end in a number (an id, a quality, a fullness).
constexpr Entry Numbered[] = {
    {"weapon_icon_", pWeapon}, {"skin_icon_", pSkin},     {"armor_icon_", pArmour},      {"ring_icon_", pRing},
    {"world_icon_", pWorld},   {"quality_bg_", pQuality}, {"miner_chest_", pMinerChest},
};

// What the widget renderer draws itself: frames, panels, bars and badges in the image's colour.
constexpr std::string_view Frames[] = {"",         "button", "panel",   "badge",      "bar",      "gauge",
                                       "segments", "perk",   "perk_bg", "background", "vignette", "cell",
                                       "row",      "frame",  "toggle",  "offer_back", "gear"};

// Finds the painter for a name and returns a pointer into the constant tables, so it stays valid,
// or null. The number has meaning only when the result is not null, since a rejected name may
// leave a partly parsed value in it.
const Entry* lookUp(std::string_view name, int& number) {
  number = 0;
  // Full names go first, so a name listed here wins over a prefix that would also fit and keeps
  // the number 0.
  for (const Entry& e : Exact)
    if (e.name == name) return &e;
  for (const Entry& e : Numbered) {
    // A bare prefix with nothing behind it does not count: "weapon_icon_" fails the length test
    // and is unknown.
    if (name.size() <= e.name.size() || name.substr(0, e.name.size()) != e.name) continue;
    const std::string_view digits = name.substr(e.name.size());
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number that fits an int: "weapon_icon_12" gives 12, while
    // "weapon_icon_12b" stops early at the letter and is refused. A leading minus is accepted by
    // from_chars, so painters have to cope with negative ids.
    if (ec == std::errc() && end == digits.data() + digits.size()) return &e;
  }
  return nullptr;
}

// ---------------------------------------------------------------- models

// Points on a part's outline in its own space (scaled), before it is turned and moved. At most
// 72 (a capsule: two rings and two caps).
constexpr int RingPoints = 12;
size_t outlinePoints(const engine::MeshPart& part, std::array<glm::vec3, 96>& out) {
  // The part's size is its full extent, so the points reach half of it to either side of the
  // origin.
  const glm::vec3 h = part.size * 0.5f;
  size_t n = 0;
  // Adds twelve points, 30 degrees apart, on the ellipse round the centre with half axes a and b.
  // Nothing checks the bound here, so a new shape must have its own case and stay within the 96
  // places of the array.
  const auto ring = [&](glm::vec3 centre, glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < RingPoints; ++i) {
      const float t = static_cast<float>(i) * 2.0f * Pi / RingPoints;
      out[n++] = centre + a * std::cos(t) + b * std::sin(t);
    }
  };
  switch (part.shape) {
    case engine::MeshShape::Box:
      // The three low bits of i choose the sign on each axis, which visits the eight corners once:
      // i = 5, binary 101, is (+x, -y, +z).
      for (int i = 0; i < 8; ++i) out[n++] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
      break;
    case engine::MeshShape::Sphere:
      // Three ellipses, one in each coordinate plane, so that the hull comes out close to round
      // from whichever side the turned part is seen.
      ring({}, {h.x, 0, 0}, {0, h.y, 0});
      ring({}, {0, h.y, 0}, {0, 0, h.z});
      ring({}, {h.x, 0, 0}, {0, 0, h.z});
      break;
    case engine::MeshShape::Cylinder:
      ring({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
      ring({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
      break;
    case engine::MeshShape::Capsule: {
      // The size covers the caps as well, so they are taken off the straight part. A size of (1,
      // 3, 1) gives radius 0.5 and ring centres at y = -1 and 1, and the caps end at 1.5. A part
      // too short for its caps gets no straight part and becomes a ball.
      const float rad = std::min(h.x, h.z), body = std::max(h.y - rad, 0.0f);
      for (const float y : {-body, body}) {
        ring({0, y, 0}, {h.x, 0, 0}, {0, 0, h.z});
        // The caps are drawn as full circles, though only their outer halves matter; the inner
        // points fall inside the outline and the hull drops them.
        ring({0, y, 0}, {rad, 0, 0}, {0, rad, 0});
        ring({0, y, 0}, {0, rad, 0}, {0, 0, rad});
      }
      break;
    }
  }
  return n;
}

// Andrew's monotone chain: the convex hull of `pts`, counter-clockwise (y up).
std::vector<glm::vec2> hull(std::array<glm::vec2, 96>& pts, size_t n) {
  // Sorts the caller's array in place, so the points' original order is lost. The order by x and
  // then y is what lets one sweep to the right and one back trace the outline.
  std::sort(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(n),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Twice the signed area of the triangle o, a, b: positive for a left turn, zero on a line. For
  // (0, 0), (1, 0), (1, 1) it is 1. Popping at zero as well removes duplicates and points in the
  // middle of an edge.
  const auto turn = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> h(2 * n);
  size_t k = 0;
  // The lower chain, left to right. For the corners of a unit square, (0, 1) is added and then
  // popped when (1, 0) shows a right turn, which leaves (0, 0), (1, 0), (1, 1).
  for (size_t i = 0; i < n; ++i) {
    while (k >= 2 && turn(h[k - 2], h[k - 1], pts[i]) <= 0.0f) --k;
    h[k++] = pts[i];
  }
  // The upper chain, right to left, on top of the lower one. The limit t stops it from popping the
  // lower chain's points, the rightmost included.
  for (size_t i = n - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(h[k - 2], h[k - 1], pts[i - 1]) <= 0.0f) --k;
    h[k++] = pts[i - 1];
  }
  // The upper chain ends on the point where the lower one began, so the last entry repeats the
  // first and is cut. A single point is kept as it is.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// As large as the point arrays above. A hull has no more corners than the points it was made from,
// so limiting to this number in paint() cuts nothing off.
constexpr size_t MaxHull = 96;

}  // namespace

// Classifies by the fixed tables alone. Registered models are not consulted, so a name known only
// through setModel gives Unknown here, although paint() can draw it.
SpriteKind SpritePainter::KindOf(std::string_view name) {
  int number = 0;
  if (lookUp(name, number)) return SpriteKind::Picture;
  for (std::string_view f : Frames)
    if (f == name) return SpriteKind::Frame;
  return SpriteKind::Unknown;
}

// Flattens the parts to their outlines as seen along the z axis and stores the result, so paint()
// only has to scale and draw. The tilt turns the whole picture in its own plane, counter-clockwise
// for positive angles with y up. A second call with the same name replaces the first model.
void SpritePainter::setModel(std::string_view name, const std::vector<engine::MeshPart>& parts, float tiltDegrees) {
  Model model;
  model.name = std::string(name);
  const float tc = std::cos(glm::radians(tiltDegrees)), ts = std::sin(glm::radians(tiltDegrees));
  std::vector<std::pair<float, Polygon>> byDepth;
  bool first = true;
  for (const engine::MeshPart& part : parts) {
    std::array<glm::vec3, 96> local;
    const size_t n = outlinePoints(part, local);
    const glm::quat turn = engine::Transform::eulerToRotation(part.rotation);
    std::array<glm::vec2, 96> flat;
    float depth = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      // Turn first, then move: the outline points are relative to the part's own centre, and the
      // other order would swing the part round the model's origin.
      const glm::vec3 q = part.position + turn * local[i];
      // Drops z and applies the tilt: at 90 degrees the point (1, 0) goes to (0, 1). The tilt is
      // about z, so it does not affect the depth added up on the next line.
      flat[i] = {q.x * tc - q.y * ts, q.x * ts + q.y * tc};
      depth += q.z;
    }
    Polygon poly{hull(flat, n), part.color};
    // A part seen exactly edge-on collapses to a line or a point. It has no area to fill, so it is
    // left out and does not widen the bounds either.
    if (poly.points.size() < 3) continue;
    for (const glm::vec2& q : poly.points) {
      // The first point sets both bounds outright, so the values the model started with do not
      // count; otherwise a model lying away from the origin could get bounds that are too large.
      model.min = first ? q : glm::min(model.min, q);
      model.max = first ? q : glm::max(model.max, q);
      first = false;
    }
    // A part's depth is the mean z of its outline points, one value for the whole part. Parts that
    // pass through each other are therefore not split: one lies wholly over the other.
    byDepth.emplace_back(depth / static_cast<float>(std::max<size_t>(n, 1)), std::move(poly));
  }
  // Parts with a smaller z are drawn first and covered by those with a larger one, as if seen from
  // the positive z side. The stable sort keeps parts of equal depth in the order given, so the
  // result does not vary.
  std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, poly] : byDepth) model.polygons.push_back(std::move(poly));
  // Inserting at the lower bound keeps models_ sorted by name. findModel searches with the same
  // comparison, so the two must change together.
  const auto at = std::lower_bound(models_.begin(), models_.end(), name,
                                   [](const Model& m, std::string_view n) { return m.name < n; });
  if (at != models_.end() && at->name == name)
    *at = std::move(model);
  else
    models_.insert(at, std::move(model));
}

// The pointer leads into models_, so use it before the next setModel, which may overwrite or move
// the entry.
const SpritePainter::Model* SpritePainter::findModel(std::string_view name) const {
  const auto at = std::lower_bound(models_.begin(), models_.end(), name,
                                   [](const Model& m, std::string_view n) { return m.name < n; });
  return at != models_.end() && at->name == name ? &*at : nullptr;
}

bool SpritePainter::hasModel(std::string_view name) const { return findModel(name) != nullptr; }

bool SpritePainter::paint(ImDrawList& list, std::string_view name, glm::vec2 min, glm::vec2 max, glm::vec4 tint,
                          float alpha) const {
  const glm::vec2 size = max - min;
  // An empty or reversed box draws nothing. The answer then comes from the name tables alone,
  // without a look at the models.
  if (size.x <= 0.0f || size.y <= 0.0f) return SpriteKind::Picture == KindOf(name);
  // A registered model wins over the tables, so a weapon or skin icon shows its real shape once
  // setModel has been called for that name, and the generic painter until then.
  if (const Model* m = findModel(name)) {
    // Fitted into the box with a small margin, keeping its proportions; outlines first, so that
    // the dark edge rings the whole silhouette and not each part.
    const glm::vec2 extent = glm::max(m->max - m->min, glm::vec2(1e-4f));
    // Pixels per model unit, from the tighter of the two directions. An extent of 2 by 1 in a box
    // of 100 by 100 gives min(50, 100) * 0.86 = 43, so the model is 86 pixels wide with 7 free on
    // each side. The small lower limit on the extent prevents a division by zero.
    const float k = std::min(size.x / extent.x, size.y / extent.y) * 0.86f;
    const glm::vec2 mid = (min + max) * 0.5f, centre = (m->min + m->max) * 0.5f;
    // Only the colour handling of this pen is used; the points are placed by hand, because the
    // model has its own scale.
    const Pen g{list, {mid.x, mid.y}, std::min(size.x, size.y) * 0.5f, tint, alpha, White};
    // The line is centred on the outline and the fill of the second pass hides its inner half, so
    // about half the width remains visible: 2.5 of 5 pixels in a box of 100.
    const float edge = std::max(1.5f, std::min(size.x, size.y) * 0.05f);
    std::array<ImVec2, MaxHull> q;
    for (int pass = 0; pass < 2; ++pass)
      for (const Polygon& poly : m->polygons) {
        const size_t n = std::min(poly.points.size(), MaxHull);
        for (size_t i = 0; i < n; ++i) {
          const glm::vec2 s = (poly.points[i] - centre) * k;
          // Model space has y up and the screen y down, hence the minus; with a plus, weapons and
          // skins would appear upside down.
          q[i] = {mid.x + s.x, mid.y - s.y};
        }
        if (pass == 0)
          list.AddPolyline(q.data(), static_cast<int>(n), g.col(Ink), ImDrawFlags_Closed, edge);
        else
          list.AddConvexPolyFilled(q.data(), static_cast<int>(n), g.col(poly.color));
      }
    return true;
  }
  int number = 0;
  const Entry* e = lookUp(name, number);
  if (!e) return false;
  const glm::vec2 mid = (min + max) * 0.5f;
  // The shorter side sets the scale, so pictures keep their proportions and sit in the middle of a
  // long box. The 0.92 leaves a margin for strokes that pass the unit edge: a box of 100 by 60
  // gives r = 27.6.
  const float r = std::min(size.x, size.y) * 0.5f * 0.92f;
  // A tinted entry takes the tint's colour as its main colour and leaves only the tint's alpha as
  // a filter, so fading still works. With a pure red tint, "star" becomes a red star with its own
  // shading, while "coin" has its gold multiplied to (0.98, 0, 0).
  const glm::vec4 mul = e->tinted ? glm::vec4(1.0f, 1.0f, 1.0f, tint.a) : tint;
  const glm::vec4 base = e->tinted ? glm::vec4(tint.r, tint.g, tint.b, 1.0f) : White;
  e->paint(Pen{list, {mid.x, mid.y}, r, mul, alpha, base}, number);
  return true;
}

}  // namespace volley::desktop
