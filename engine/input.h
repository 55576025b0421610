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
// from reaching listeners below it. A touch the system takes away (the window loses focus, the
// pointer leaves it while pressed) ends in onCancelled instead of onEnded; a listener without
// onCancelled hears it as onEnded at the touch's last point, so a claimed touch always ends once.
struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  bool swallowTouches = false;
  std::function<void(const Touch&)> onCancelled = nullptr;  // optional
};

struct KeyListener {
  std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace engine
