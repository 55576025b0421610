#pragma once

#include "engine/core/geometry.h"

namespace engine {

// Where points of the visible size (y up) land in an output of pixels (y down): one uniform
// scale, the picture centred; what is left over beside it shows only backdrops (black elsewhere).
struct Letterbox {
  float scale = 1.0f;          // output pixels per point
  float visibleHeight = 0.0f;  // points
  // The picture's rectangle in output pixels; whole pixels so its clip has clean edges.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // Fits `visible` points into `outputWidth` x `outputHeight` pixels; an empty visible size
  // gives a scale of 1.
  static Letterbox fit(Size visible, int outputWidth, int outputHeight);

  // Output pixel of a point; pixel edges lie on whole numbers.
  float pixelX(float pointX) const { return static_cast<float>(x) + pointX * scale; }
  float pixelY(float pointY) const { return static_cast<float>(y) + (visibleHeight - pointY) * scale; }
  // The point under an output pixel position; positions beside the picture map outside the visible size.
  Vec2 toPoints(float pixelXValue, float pixelYValue) const;
  // True when the picture fills the whole output, so no clipping is needed.
  bool fills(int outputWidth, int outputHeight) const {
    return x == 0 && y == 0 && width == outputWidth && height == outputHeight;
  }
  bool operator==(const Letterbox&) const = default;
};

}  // namespace engine
