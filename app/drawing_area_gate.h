#pragma once

#include "engine/platform_event.h"
#include "engine/core/geometry.h"

namespace app {

// Keeps touches that start beside the game's drawing area (where only the backdrops go on) from
// the game: a press there reaches nothing, nor its moves and release. A drag that started on
// the picture goes on wherever the finger goes, into a bar included.
class DrawingAreaGate {
 public:
  // True when `event` is for the game; `drawingArea` is the visible size in points, the
  // picture's rectangle from (0, 0). Events that are no touch always pass.
  bool admits(const engine::PlatformEvent& event, engine::Size drawingArea);

 private:
  // The press under way started outside the drawing area.
  bool pressOutside_ = false;
};

}  // namespace app
