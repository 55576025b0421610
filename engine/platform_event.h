#pragma once

#include "engine/core/geometry.h"

namespace engine {

// One thing the platform (a desktop window, a touch screen, a script) told the game.
struct PlatformEvent {
  enum class Kind { Quit, TouchDown, TouchMove, TouchUp, TouchCancel, KeyBack, Minimized, Restored, Resized } kind;
  // Touches: in points of the visible size, y up, mapped back through the letterbox (a press on
  // a bar lies outside 0..width x 0..height). Other kinds: (0, 0).
  Vec2 location;
};

}  // namespace engine
