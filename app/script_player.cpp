/*
 * Feeds a script into the game as touch and back-key events, frame by frame. One index moves
 * forward through the list, so an event is played once and unplayed returns the rest.
 */
#include "app/script_player.h"

#include "shell/design_space.h"

namespace app {

std::vector<engine::PlatformEvent> ScriptPlayer::poll(double frameTime) {
  using Kind = engine::PlatformEvent::Kind;
  std::vector<engine::PlatformEvent> arrived;
  // Needs events in time order, since it stops at the first one not yet due. A long frame may hand
  // over several.
  while (next_ < events_.size() && events_[next_].time <= frameTime + kScriptTimeSlack) {
    const ScriptEvent& event = events_[next_++];
    const engine::Vec2 point = shell::designToPoints(event.point, visibleSize_);
    switch (event.kind) {
      case ScriptEvent::Kind::Down: arrived.push_back({Kind::TouchDown, point}); break;
      case ScriptEvent::Kind::Move: arrived.push_back({Kind::TouchMove, point}); break;
      case ScriptEvent::Kind::Up: arrived.push_back({Kind::TouchUp, point}); break;
      case ScriptEvent::Kind::Cancel: arrived.push_back({Kind::TouchCancel, point}); break;
      case ScriptEvent::Kind::Back: arrived.push_back({Kind::KeyBack, {}}); break;
      case ScriptEvent::Kind::Screenshot: screenshotsDue_.push_back(event.file); break;
    }
  }
  return arrived;
}

std::vector<std::string> ScriptPlayer::takeScreenshotsDue() {
  // The swap empties the member, so a name is handed out once; untaken names pile up over polls.
  std::vector<std::string> due;
  due.swap(screenshotsDue_);
  return due;
}

std::vector<ScriptEvent> ScriptPlayer::unplayed() const {
  return {events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end()};
}

}  // namespace app
