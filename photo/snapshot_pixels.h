#pragma once

#include "engine/core/geometry.h"

namespace photo {

// The pixels of a photo `points` in size (the design's area on this screen) taken on a screen
// of `pixelsPerPoint` device pixels a point: the screen's own pixels, so the photo is as sharp
// as the screen shows it, but no finer than twice the design (2048 x 1536), which the 2x art
// fills; never fewer pixels than points. Its shape is the points' shape.
struct SnapshotPixels {
  int width = 0;
  int height = 0;
};
SnapshotPixels snapshotPixels(engine::Size points, float pixelsPerPoint);

}  // namespace photo
