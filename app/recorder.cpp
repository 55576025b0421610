/*
 * Writes a play's input to a text file, one script line per event. begin opens the file and fixes
 * the visible size that later points are converted with, the record overloads append events, and
 * end adds a closing comment. The open stream itself marks a recording in progress: a write error
 * closes it, later events are then ignored, and failed_ keeps the result for end.
 */
#include "app/recorder.h"

#include "engine/core/log.h"
#include "shell/design_space.h"

namespace app {

bool ScriptRecorder::begin(const std::string& file, engine::Size visibleSize, std::string* error) {
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) {
    if (error != nullptr) *error = "cannot write the recording " + file;
    return false;
  }
  file_ = file;
  visibleSize_ = visibleSize;
  events_ = 0;
  out_ << "# Glimmora recording, played at " << visibleSize.width << "x" << visibleSize.height
       << ": touches and the back key in design units (1024 x 768, y up), game time in seconds.\n"
       << "# Replay: glimmora --script " << file << std::endl;
  // The std::endl above has flushed the header, so a write error shows here already and not at the
  // first event.
  if (!out_) {
    // A device that takes nothing (/dev/full) or a full disk: no recording would come of it.
    if (error != nullptr) *error = "cannot write the recording " + file + " (no room, or not a file)";
    out_.close();
    return false;
  }
  return true;
}

void ScriptRecorder::record(ScriptEvent::Kind kind, engine::Vec2 location, double frameTime) {
  if (!out_.is_open() || kind == ScriptEvent::Kind::Screenshot) return;
  ScriptEvent event;
  event.time = frameTime;
  event.kind = kind;
  if (kind != ScriptEvent::Kind::Back) event.point = shell::pointsToDesign(location, visibleSize_);
  out_ << formatScriptEvent(event) << std::endl;
  ++events_;
  if (!out_) {
    engine::logError("record", "cannot write the recording %s; recording stopped", file_.c_str());
    // Closing makes later record calls return at once, so the error is logged a single time.
    out_.close();
    failed_ = true;
  }
}

void ScriptRecorder::record(const engine::PlatformEvent& event, double frameTime) {
  using Kind = engine::PlatformEvent::Kind;
  switch (event.kind) {
    case Kind::TouchDown: record(ScriptEvent::Kind::Down, event.location, frameTime); break;
    case Kind::TouchMove: record(ScriptEvent::Kind::Move, event.location, frameTime); break;
    case Kind::TouchUp: record(ScriptEvent::Kind::Up, event.location, frameTime); break;
    case Kind::TouchCancel: record(ScriptEvent::Kind::Cancel, event.location, frameTime); break;
    case Kind::KeyBack: record(ScriptEvent::Kind::Back, {}, frameTime); break;
    case Kind::Quit:
    case Kind::Minimized:
    case Kind::Restored:
    case Kind::Resized: break;
  }
}

bool ScriptRecorder::end(long long frames) {
  // Not open means either never started, which counts as success, or stopped by a failed write,
  // which failed_ remembers.
  if (!out_.is_open()) return !failed_;
  out_ << "# End of play: " << events_ << " events, " << frames << " frames. A headless replay stops 1 s after"
       << " the last event; add --frames " << frames << " to run to the same last frame.\n";
  out_.close();
  // Tested after close, because the last line may still sit in the buffer until then and fail only
  // when flushed.
  if (!out_) {
    engine::logError("record", "cannot write the end of the recording %s", file_.c_str());
    failed_ = true;
  }
  return !failed_;
}

}  // namespace app
