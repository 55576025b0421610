#include "engine/backend/sdl/quad_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Turns of a few millionths of a degree still count as straight.
constexpr float kPixelTolerance = 1e-3f;
constexpr float kTexTolerance = 1e-5f;
// A turned rectangle may be this far (pixels) from square or from closing, as float corners are.
constexpr double kShapeTolerance = 0.25;
// Cropped texture edges this close to a whole texel count as on it.
constexpr double kTexelTolerance = 0.01;
// Angles this close (degrees) to a quarter turn are one: SDL turns exact quarters losslessly.
constexpr double kQuarterTolerance = 1e-4;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Below this (about 3 degrees from straight) a turn's centre would move too far to help.
constexpr double kTurnDeterminantFloor = 0.0025;

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool uniformColour(const Vertex* c) {
  return c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color;
}

// Texture coordinates whose u stays put down the left and right edges and whose v stays put
// along the top and bottom: the texture rectangle runs along the quad's edges.
bool textureAlongEdges(const Vertex* c) {
  return near(c[0].v, c[1].v, kTexTolerance) && near(c[3].v, c[2].v, kTexTolerance) &&
         near(c[0].u, c[3].u, kTexTolerance) && near(c[1].u, c[2].u, kTexTolerance);
}

// The whole texel at `edge` (a fraction of `size` texels), when the edge lies on one.
std::optional<int> wholeTexel(float edge, int size) {
  const double texel = static_cast<double>(edge) * size;
  const double whole = std::round(texel);
  if (std::fabs(texel - whole) > kTexelTolerance) return std::nullopt;
  return static_cast<int>(whole);
}

// The first pixel whose centre lies at or right of `edge`: the rule triangles use, so a quad
// covers the same pixels on either path.
int pixelEdge(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// Places the destination of `turned` (its size and angle set) so that SDL's software turn
// puts its middle at (centreX, centreY) pixels. SDL (2.26) turns a destination pixel back into
// the source and takes the texel below that point less half a texel on each axis, which
// draws the image half a pixel off along its own turned axes; quarter turns it copies exactly.
// The destination moves by whole pixels, and the turn's centre takes up the rest where the
// angle lets it: a centre moved by e moves the picture by (1 - turn)(e), which vanishes for
// small angles, where the picture stays within half a pixel.
void placeTurn(TurnedQuad& turned, double centreX, double centreY) {
  const double halfW = turned.width * 0.5, halfH = turned.height * 0.5;
  const bool quarter = std::fmod(turned.degrees, 90.0) == 0.0;
  const double radians = turned.degrees / kDegreesPerRadian;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  // The half-texel shift, turned onto the screen (y down, clockwise).
  const double shiftX = quarter ? 0.0 : 0.5 * cosine - 0.5 * sine;
  const double shiftY = quarter ? 0.0 : 0.5 * sine + 0.5 * cosine;
  const double idealX = centreX - halfW - shiftX, idealY = centreY - halfH - shiftY;
  turned.x = static_cast<int>(std::floor(idealX + 0.5));
  turned.y = static_cast<int>(std::floor(idealY + 0.5));
  const double restX = idealX - turned.x, restY = idealY - turned.y;
  double moveX = 0.0, moveY = 0.0;
  // (1 - turn) scales by 2 sin(angle / 2): only far enough from straight is the move modest.
  const double determinant = (1.0 - cosine) * (1.0 - cosine) + sine * sine;
  if (!quarter && determinant >= kTurnDeterminantFloor) {
    moveX = ((1.0 - cosine) * restX - sine * restY) / determinant;
    moveY = (sine * restX + (1.0 - cosine) * restY) / determinant;
  }
  turned.centreX = static_cast<float>(halfW + moveX);
  turned.centreY = static_cast<float>(halfH + moveY);
}

}  // namespace

std::optional<AlignedQuad> alignQuad(const Quad& quad, const Letterbox& box) {
  const Vertex* c = quad.corners;
  if (!uniformColour(c)) return std::nullopt;
  float px[4];
  float py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = box.pixelX(c[i].position.x);
    py[i] = box.pixelY(c[i].position.y);
  }
  // Corners go bottom-left, bottom-right, top-right, top-left: 0-1 and 3-2 are the horizontal
  // edges, 0-3 and 1-2 the vertical ones.
  const bool straight = near(py[0], py[1], kPixelTolerance) && near(py[3], py[2], kPixelTolerance) &&
                        near(px[0], px[3], kPixelTolerance) && near(px[1], px[2], kPixelTolerance);
  if (!straight || !textureAlongEdges(c)) return std::nullopt;

  float left = px[0], right = px[1], uLeft = c[0].u, uRight = c[1].u;
  if (left > right) {
    std::swap(left, right);
    std::swap(uLeft, uRight);
  }
  float top = py[3], bottom = py[0], vTop = c[3].v, vBottom = c[0].v;
  if (top > bottom) {
    std::swap(top, bottom);
    std::swap(vTop, vBottom);
  }
  AlignedQuad aligned;
  aligned.x = pixelEdge(left);
  aligned.y = pixelEdge(top);
  aligned.width = pixelEdge(right) - aligned.x;
  aligned.height = pixelEdge(bottom) - aligned.y;
  aligned.flipX = uLeft > uRight;
  aligned.flipY = vTop > vBottom;
  aligned.uMin = std::fmin(uLeft, uRight);
  aligned.uMax = std::fmax(uLeft, uRight);
  aligned.vMin = std::fmin(vTop, vBottom);
  aligned.vMax = std::fmax(vTop, vBottom);
  return aligned;
}

TexelRect blitSource(const AlignedQuad& aligned, int textureWidth, int textureHeight) {
  // A bar cropped to a fraction of a texel loses < 0.5.
  const int x0 = static_cast<int>(std::lround(aligned.uMin * static_cast<float>(textureWidth)));
  const int x1 = static_cast<int>(std::lround(aligned.uMax * static_cast<float>(textureWidth)));
  const int y0 = static_cast<int>(std::lround(aligned.vMin * static_cast<float>(textureHeight)));
  const int y1 = static_cast<int>(std::lround(aligned.vMax * static_cast<float>(textureHeight)));
  return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

std::optional<TurnedQuad> turnQuad(const Quad& quad, const Letterbox& box, int textureWidth, int textureHeight) {
  const Vertex* c = quad.corners;
  if (textureWidth <= 0 || textureHeight <= 0 || !uniformColour(c) || !textureAlongEdges(c)) return std::nullopt;
  double px[4];
  double py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = box.pixelX(c[i].position.x);
    py[i] = box.pixelY(c[i].position.y);
  }
  // From the top-left corner (3): along the top edge to corner 2, down the left edge to corner 0.
  const double topX = px[2] - px[3], topY = py[2] - py[3];
  const double leftX = px[0] - px[3], leftY = py[0] - py[3];
  const double width = std::hypot(topX, topY);
  const double height = std::hypot(leftX, leftY);
  if (width < 1.0 || height < 1.0) return std::nullopt;
  // A rectangle: the fourth corner where the other three put it, and square corners (the left
  // edge leans along the top by no more than the tolerance). A sheared quad fails here.
  if (std::fabs(px[2] + leftX - px[1]) > kShapeTolerance || std::fabs(py[2] + leftY - py[1]) > kShapeTolerance) {
    return std::nullopt;
  }
  if (std::fabs(topX * leftX + topY * leftY) / width > kShapeTolerance) return std::nullopt;

  const double du = static_cast<double>(c[2].u) - c[3].u;
  const double dv = static_cast<double>(c[0].v) - c[3].v;
  if (du == 0.0 || dv == 0.0) return std::nullopt;
  // Where the image's right (+u) and down (+v) point on the screen.
  const double rightX = du > 0 ? topX : -topX, rightY = du > 0 ? topY : -topY;
  const double downX = dv > 0 ? leftX : -leftX, downY = dv > 0 ? leftY : -leftY;
  // Turning alone keeps right-then-down clockwise on screen (y down); otherwise it is mirrored,
  // and SDL mirrors left to right before it turns, so the turn takes the image's left side.
  const bool mirrored = rightX * downY - rightY * downX < 0.0;
  double degrees =
      mirrored ? std::atan2(-rightY, -rightX) * kDegreesPerRadian : std::atan2(rightY, rightX) * kDegreesPerRadian;
  const double quarters = std::round(degrees / 90.0);
  if (std::fabs(degrees - quarters * 90.0) <= kQuarterTolerance) degrees = quarters * 90.0;
  if (degrees < 0.0) degrees += 360.0;
  if (degrees >= 360.0) degrees -= 360.0;

  const auto left = wholeTexel(std::fmin(c[3].u, c[2].u), textureWidth);
  const auto right = wholeTexel(std::fmax(c[3].u, c[2].u), textureWidth);
  const auto top = wholeTexel(std::fmin(c[3].v, c[0].v), textureHeight);
  const auto bottom = wholeTexel(std::fmax(c[3].v, c[0].v), textureHeight);
  if (!left || !right || !top || !bottom || *right <= *left || *bottom <= *top) return std::nullopt;

  TurnedQuad turned;
  turned.width = static_cast<int>(std::lround(width));
  turned.height = static_cast<int>(std::lround(height));
  turned.degrees = degrees;
  turned.flipX = mirrored;
  turned.sourceX = *left;
  turned.sourceY = *top;
  turned.sourceWidth = *right - *left;
  turned.sourceHeight = *bottom - *top;
  placeTurn(turned, (px[0] + px[2]) * 0.5, (py[0] + py[2]) * 0.5);
  return turned;
}

bool coversPicture(const AlignedQuad& aligned, const Letterbox& box) {
  return aligned.x <= box.x && aligned.y <= box.y && aligned.x + aligned.width >= box.x + box.width &&
         aligned.y + aligned.height >= box.y + box.height;
}

namespace {

// A parallelogram of one colour whose texture rectangle, not empty, runs along its edges.
bool cuttable(const Quad& quad) {
  const Vertex* c = quad.corners;
  if (!uniformColour(c) || !textureAlongEdges(c)) return false;
  const Vec2 closing =
      c[3].position + (c[2].position - c[3].position) + (c[0].position - c[3].position) - c[1].position;
  if (std::fabs(closing.x) > kPixelTolerance || std::fabs(closing.y) > kPixelTolerance) return false;
  return c[3].u != c[2].u && c[3].v != c[0].v;
}

}  // namespace

Trim trimQuad(Quad& quad, const TexRect& keep) {
  if (!cuttable(quad)) return Trim::Whole;
  Vertex* c = quad.corners;
  // From the top-left corner (3): along the top to corner 2, down the left side to corner 0.
  const Vec2 origin = c[3].position;
  const Vec2 top = c[2].position - origin;
  const Vec2 side = c[0].position - origin;
  const float uLeft = c[3].u, uRight = c[2].u, vTop = c[3].v, vBottom = c[0].v;
  // Clamping keeps each edge's direction, so a mirrored quad stays mirrored.
  const float newLeft = std::clamp(uLeft, keep.uMin, keep.uMax), newRight = std::clamp(uRight, keep.uMin, keep.uMax);
  const float newTop = std::clamp(vTop, keep.vMin, keep.vMax), newBottom = std::clamp(vBottom, keep.vMin, keep.vMax);
  if (newLeft == newRight || newTop == newBottom) return Trim::Nothing;
  if (newLeft == uLeft && newRight == uRight && newTop == vTop && newBottom == vBottom) return Trim::Whole;
  // The same texture-to-screen mapping, evaluated at the new texture edges.
  const auto at = [&](float u, float v) {
    return origin + top * ((u - uLeft) / (uRight - uLeft)) + side * ((v - vTop) / (vBottom - vTop));
  };
  c[3] = {at(newLeft, newTop), c[3].color, newLeft, newTop};
  c[2] = {at(newRight, newTop), c[2].color, newRight, newTop};
  c[1] = {at(newRight, newBottom), c[1].color, newRight, newBottom};
  c[0] = {at(newLeft, newBottom), c[0].color, newLeft, newBottom};
  return Trim::Cut;
}

bool splitQuad(const Quad& quad, std::span<const TexRect> pieces, std::vector<Quad>& parts) {
  if (!cuttable(quad)) return false;
  for (const TexRect& piece : pieces) {
    Quad part = quad;
    if (trimQuad(part, piece) != Trim::Nothing) parts.push_back(part);
  }
  return true;
}

}  // namespace engine
