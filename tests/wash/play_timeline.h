#pragma once

// The timed touches of a play-test: each event applies in a frame of its own, a frame apart,
// in design units of the 1024 x 768 space.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/director.h"
#include "shell/design_space.h"

namespace wash_play {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// One scripted event. It applies in frame `frame` (1-based: the frame that ends at game time
// frame / 60 s); `point` is in design units.
struct PlayEvent {
  enum class Kind { Down, Move, Up, Screenshot };
  int frame = 0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  std::string file;
};

// Gives `event` to the director as the desktop program would, its design point scaled to the
// visible size. Screenshots are the desktop program's to save, so they do nothing here.
inline void deliver(const PlayEvent& event) {
  engine::Director& director = engine::Director::instance();
  const engine::Vec2 p = shell::designToPoints(event.point, director.visibleSize());
  switch (event.kind) {
    case PlayEvent::Kind::Down:
      director.injectTouchBegan(p);
      break;
    case PlayEvent::Kind::Move:
      director.injectTouchMoved(p);
      break;
    case PlayEvent::Kind::Up:
      director.injectTouchEnded(p);
      break;
    case PlayEvent::Kind::Screenshot:
      break;
  }
}

// A timeline of events: every touch takes a frame of its own; waits are in seconds.
class Timeline {
 public:
  explicit Timeline(int firstFrame) : frame_(firstFrame) {}
  void down(engine::Vec2 p) { touch(PlayEvent::Kind::Down, p); }
  void move(engine::Vec2 p) { touch(PlayEvent::Kind::Move, p); }
  void up(engine::Vec2 p) { touch(PlayEvent::Kind::Up, p); }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  void wait(double seconds) { frame_ += static_cast<int>(seconds / kFrameSeconds + 0.5); }
  // A screenshot of the frame of the last event, once it has been stepped.
  void shot(const std::string& file) { events_.push_back({frame_ - 1, PlayEvent::Kind::Screenshot, {}, file}); }
  void add(const PlayEvent& event) { events_.push_back(event); }
  int frame() const { return frame_; }
  const std::vector<PlayEvent>& events() const { return events_; }

 private:
  void touch(PlayEvent::Kind kind, engine::Vec2 p) { events_.push_back({frame_++, kind, p, {}}); }
  int frame_;
  std::vector<PlayEvent> events_;
};

}  // namespace wash_play
