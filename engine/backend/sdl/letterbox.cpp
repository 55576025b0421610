/*
 * Scales a y-up size into y-down pixels by its tighter axis, and maps pixels back to points.
 */
#include "engine/backend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(Size visible, int outputWidth, int outputHeight) {
  Letterbox box;
  const float outW = static_cast<float>(std::max(outputWidth, 0));
  const float outH = static_cast<float>(std::max(outputHeight, 0));
  if (visible.width <= 0.0f || visible.height <= 0.0f) {
    box.width = outputWidth;
    box.height = outputHeight;
    box.visibleHeight = outH;
    return box;
  }
  // For 320 x 480 points in 1080 x 1920 pixels the ratios are 3.375 and 4; the smaller one gives a
  // 1080 x 1620 picture with y = 150.
  box.scale = std::min(outW / visible.width, outH / visible.height);
  box.visibleHeight = visible.height;
  box.width = std::min(outputWidth, static_cast<int>(std::lround(visible.width * box.scale)));
  box.height = std::min(outputHeight, static_cast<int>(std::lround(visible.height * box.scale)));
  box.x = (outputWidth - box.width) / 2;
  box.y = (outputHeight - box.height) / 2;
  return box;
}

// Undoes pixelX and pixelY: in the example of fit, pixel y 150 gives point y 480.
Vec2 Letterbox::toPoints(float pixelXValue, float pixelYValue) const {
  return {(pixelXValue - static_cast<float>(x)) / scale, visibleHeight - (pixelYValue - static_cast<float>(y)) / scale};
}

}  // namespace engine
