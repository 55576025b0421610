#include "photo/snapshot_pixels.h"

#include <algorithm>
#include <cmath>

#include "shell/design_space.h"

namespace photo {

SnapshotPixels snapshotPixels(engine::Size points, float pixelsPerPoint) {
  if (points.width <= 0.0f || points.height <= 0.0f) return {};
  const float finest = std::min(2.0f * shell::kDesignWidth / points.width, 2.0f * shell::kDesignHeight / points.height);
  const float scale = std::max(1.0f, std::min(pixelsPerPoint, finest));
  return {static_cast<int>(std::lround(points.width * scale)), static_cast<int>(std::lround(points.height * scale))};
}

}  // namespace photo
