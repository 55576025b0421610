/*
 * Converts between points and pixels for photos: one function picks the pixel size to take a photo
 * at, the other the size in points to show it at.
 */
#include "photo/snapshot_pixels.h"

#include <algorithm>
#include <cmath>

#include "shell/design_space.h"

namespace photo {

SnapshotPixels snapshotPixels(engine::Size points, float pixelsPerPoint, int artDensity) {
  if (points.width <= 0.0f || points.height <= 0.0f) return {};
  const auto density = static_cast<float>(std::clamp(artDensity, 1, 2));
  // The smaller ratio caps the scale: 1024 x 768 points with density 1 give 1, so a screen of 2
  // pixels a point still yields 1024 x 768.
  const float finest =
      std::min(density * shell::kDesignWidth / points.width, density * shell::kDesignHeight / points.height);
  const float scale = std::max(1.0f, std::min(pixelsPerPoint, finest));
  return {static_cast<int>(std::lround(points.width * scale)), static_cast<int>(std::lround(points.height * scale))};
}

engine::Size photoShownSize(engine::Size pixels, engine::Size area) {
  if (pixels.width <= 0.0f || pixels.height <= 0.0f) return area;
  // The smaller ratio keeps both sides inside the area.
  const float fit = std::min(area.width / pixels.width, area.height / pixels.height);
  const engine::Size fitted{pixels.width * fit, pixels.height * fit};
  // A photo of this screen's shape is off by less than a point, from rounding its pixels.
  if (std::abs(fitted.width - area.width) <= 1.0f && std::abs(fitted.height - area.height) <= 1.0f) return area;
  return fitted;
}

}  // namespace photo
