#pragma once

#include <vector>

#include "engine/platform_event.h"

namespace app {

// Somewhere the game's input comes from: a replay script, the platform (a desktop window, a
// browser page). Each frame
// the running game asks every source, in order, for what arrived, and delivers it.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // The events that arrive in the frame ending at game time `frameTime`; touches in points
  // of the visible size.
  virtual std::vector<engine::PlatformEvent> poll(double frameTime) = 0;
};

}  // namespace app
