#pragma once

#include "engine/core/geometry.h"

namespace photo {

// The pixels of a photo `points` in size (the design's area on this screen) taken on a screen
// of `pixelsPerPoint` device pixels a point with art of `artDensity` (1 or 2): the screen's own
// pixels, so the photo is as sharp as the screen shows it, but no finer than the art fills
// (`artDensity` times the design: 1024 x 768 or 2048 x 1536); never fewer pixels than points.
// Its shape is the points' shape.
struct SnapshotPixels {
  int width = 0;
  int height = 0;
};
SnapshotPixels snapshotPixels(engine::Size points, float pixelsPerPoint, int artDensity);

// The size in points at which a photo of `pixels` shows on a screen whose photos cover `area`
// points: `area` itself for a photo of the area's shape, whatever its pixel count (one taken at
// twice the pixels is no larger), and a photo of another shape fitted inside it.
engine::Size photoShownSize(engine::Size pixels, engine::Size area);

}  // namespace photo
