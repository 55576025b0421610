#pragma once

#include <string>
#include <vector>

#include "app/input_source.h"
#include "app/script.h"
#include "engine/core/geometry.h"

namespace app {

// Plays a replay script: each event arrives in the first frame whose game time reaches it,
// its design point scaled to the visible size. Screenshot lines are not input: they wait in
// screenshotsDue() for the frame to be drawn.
class ScriptPlayer : public InputSource {
 public:
  ScriptPlayer(std::vector<ScriptEvent> events, engine::Size visibleSize)
      : events_(std::move(events)), visibleSize_(visibleSize) {}

  std::vector<engine::PlatformEvent> poll(double frameTime) override;
  // The files of the screenshot lines reached by the last poll, handed over.
  std::vector<std::string> takeScreenshotsDue();
  // The events never reached.
  std::vector<ScriptEvent> unplayed() const;
  // The time of the last event; 0 for an empty script.
  double lastTime() const { return events_.empty() ? 0.0 : events_.back().time; }
  bool empty() const { return events_.empty(); }

 private:
  std::vector<ScriptEvent> events_;
  engine::Size visibleSize_;
  std::size_t next_ = 0;
  std::vector<std::string> screenshotsDue_;
};

}  // namespace app
