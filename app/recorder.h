#pragma once

#include <fstream>
#include <string>

#include "app/script.h"
#include "engine/platform_event.h"
#include "engine/core/geometry.h"

namespace app {

// Writes the touches and keys of a play as a script that --script replays to the same
// frames: points in design units, times in game seconds. Each line is flushed as it is
// written, so a play that crashes still leaves its recording.
class ScriptRecorder {
 public:
  // Starts a recording in `file` (replacing it) for a play at `visibleSize` points; false,
  // with `error` set, when the file cannot be written.
  bool begin(const std::string& file, engine::Size visibleSize, std::string* error);
  // Records a touch (`location` in points of the visible size) or the back key delivered in
  // the frame that ends at game time `frameTime`. Screenshots are not recorded.
  void record(ScriptEvent::Kind kind, engine::Vec2 location, double frameTime);
  // Records the platform's touches and back key; its other events are not input.
  void record(const engine::PlatformEvent& event, double frameTime);
  // Closes the recording with a note of how many frames the play ran; false when any part of
  // the recording could not be written. Nothing to do (and true) when not recording.
  bool end(long long frames);
  bool isRecording() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  std::string file_;
  engine::Size visibleSize_;
  int events_ = 0;
  bool failed_ = false;
};

}  // namespace app
