#pragma once

#include <functional>

#include "engine/core/geometry.h"

namespace engine {

// One finger on the screen; locations in world points (origin bottom-left, y up).
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
};

enum class KeyCode { Unknown, Back, Menu, Space, Enter };

// Single-touch listener. onBegan decides whether the listener claims the touch; moved and
// ended follow only for a claimed touch. A swallowing listener that claims stops the touch
// from reaching listeners below it.
struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  bool swallowTouches = false;
};

struct KeyListener {
  std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace engine
