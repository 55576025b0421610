#pragma once

#include "engine/core/geometry.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr Affine identity() { return {}; }
  static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive degrees turn clockwise on screen (y up), as node rotation does.
  static Affine rotationClockwise(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Returns this transform applied after `first`: (this * first)(p) = this(first(p)).
  // Here, not in the source file: every node's visit multiplies a few of them.
  constexpr Affine operator*(const Affine& first) const {
    return {a * first.a + c * first.b,
            b * first.a + d * first.b,
            a * first.c + c * first.d,
            b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx,
            b * first.tx + d * first.ty + ty};
  }
  // Returns the inverse; a degenerate transform (zero scale) inverts to identity.
  Affine inverted() const;
  // Returns the axis-aligned box that holds `r` carried through this transform.
  Rect applyToRect(const Rect& r) const;
  bool isAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace engine
