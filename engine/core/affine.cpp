/*
 * Builds, inverts and applies the matrices that the header's inline operators combine. Everything
 * works on the six fields without shared state, so calls may come in any order.
 */
#include "engine/core/affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::rotationClockwise(float degrees) {
  if (degrees == 0.0f) return identity();
  // Negated because sine and cosine turn counter-clockwise with y up: 90 degrees carries (1, 0) to
  // (0, -1).
  const double radians = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  return {cosine, sine, -sine, cosine, 0, 0};
}

Affine Affine::inverted() const {
  const float determinant = a * d - b * c;
  if (determinant == 0.0f) return identity();
  const float inv = 1.0f / determinant;
  // The last two terms undo the offset through the inverse matrix: scale 2 with tx 10 inverts to
  // scale 0.5 with tx -5.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::applyToRect(const Rect& r) const {
  const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
