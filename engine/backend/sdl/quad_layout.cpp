#include "engine/backend/sdl/quad_layout.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// Turns of a few millionths of a degree still count as straight.
constexpr float kPixelTolerance = 1e-3f;
constexpr float kTexTolerance = 1e-5f;

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// The first pixel whose centre lies at or right of `edge`: the rule triangles use, so a quad
// covers the same pixels on either path.
int pixelEdge(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

std::optional<AlignedQuad> alignQuad(const Quad& quad, const Letterbox& box) {
  const Vertex* c = quad.corners;
  if (!(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color)) return std::nullopt;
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
  const bool texStraight = near(c[0].v, c[1].v, kTexTolerance) && near(c[3].v, c[2].v, kTexTolerance) &&
                           near(c[0].u, c[3].u, kTexTolerance) && near(c[1].u, c[2].u, kTexTolerance);
  if (!straight || !texStraight) return std::nullopt;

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

}  // namespace engine
