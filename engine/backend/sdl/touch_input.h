#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/geometry.h"
#include "engine/platform_event.h"

namespace engine {

// How the window the game is drawn in lies (a page's canvas, a phone's screen, a desktop window): its size in window
// units (CSS pixels in a browser), the pixels it draws, and the visible size in points letterboxed into them.
struct TouchSurface {
  int windowWidth = 0;
  int windowHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  Size visible;
};

// The touch screen and the mouse of a phone or tablet in the game's terms. The game has one
// finger: the first one down is its touch until it lifts, and other fingers meanwhile are ignored;
// the left mouse button is a finger too while no finger is down (and fingers wait while it is
// held). The mouse events SDL makes up from fingers, and the fingers it makes up from the mouse,
// are ignored: each press reaches the game once. Positions map through the letterbox to points
// of the visible size, y up.
class TouchInput {
 public:
  // The game's event for `event`, if it is one of the game's finger: down, move, up (a cancel
  // when cancelLiftOf() named the finger meanwhile). Nothing for any other event.
  std::optional<PlatformEvent> translate(const SDL_Event& event, const TouchSurface& surface);
  // The platform took the press away (the page lost focus, say): the game's touch, if one is down,
  // is cancelled where it last was, and its own lift later is ignored.
  std::optional<PlatformEvent> cancel();
  // The next lift of `finger`, when it is the game's, is the system taking the touch away (a
  // browser's touchcancel reaches SDL as a lift), so it is a cancel.
  void cancelLiftOf(SDL_FingerID finger) {
    if (source_ == Source::Finger && finger == finger_) cancelNextLift_ = true;
  }
  bool touching() const { return source_ != Source::None; }

 private:
  enum class Source { None, Finger, Mouse };
  std::optional<PlatformEvent> lift(Vec2 location);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;
  Vec2 last_;
  bool cancelNextLift_ = false;
};

// The back key, on its release: Escape, Backspace or a phone's back key.
bool isBackKey(const SDL_Event& event);

}  // namespace engine
