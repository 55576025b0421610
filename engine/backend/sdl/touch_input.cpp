/*
 * Turns raw SDL events into the game's single-touch events. A press that translate() accepts
 * claims source_, and moves and lifts then count only when they come from that same source, until
 * lift() or cancel() frees it for the next press. Accepted presses and moves store their point in
 * last_, which is where a cancel is reported. isBackKey() stands apart and uses none of this
 * state.
 */
#include "engine/backend/sdl/touch_input.h"

#include "engine/backend/sdl/letterbox.h"

namespace engine {
namespace {

using Kind = PlatformEvent::Kind;

// A finger's position is a fraction of the surface.
Vec2 fingerPoint(const SDL_TouchFingerEvent& finger, const TouchSurface& surface) {
  const Letterbox box = Letterbox::fit(surface.visible, surface.pixelWidth, surface.pixelHeight);
  return box.toPoints(finger.x * static_cast<float>(surface.pixelWidth),
                      finger.y * static_cast<float>(surface.pixelHeight));
}

// The mouse's position is in window units; the middle of the unit it is on.
Vec2 mousePoint(int x, int y, const TouchSurface& surface) {
  auto ratio = [](int pixels, int units) {
    // A window with no size yet gives 1 here instead of dividing by zero.
    return units > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1.0f;
  };
  const float sx = ratio(surface.pixelWidth, surface.windowWidth);
  const float sy = ratio(surface.pixelHeight, surface.windowHeight);
  const Letterbox box = Letterbox::fit(surface.visible, surface.pixelWidth, surface.pixelHeight);
  // With 800 pixels across 400 units sx is 2, so unit 10 covers pixels 20 to 22 and maps to 21.
  return box.toPoints((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy);
}

}  // namespace

std::optional<PlatformEvent> TouchInput::translate(const SDL_Event& event, const TouchSurface& surface) {
  switch (event.type) {
    case SDL_FINGERDOWN:
      if (source_ != Source::None || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      source_ = Source::Finger;
      finger_ = event.tfinger.fingerId;
      cancelNextLift_ = false;
      last_ = fingerPoint(event.tfinger, surface);
      return PlatformEvent{Kind::TouchDown, last_};
    case SDL_FINGERMOTION:
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return std::nullopt;
      last_ = fingerPoint(event.tfinger, surface);
      return PlatformEvent{Kind::TouchMove, last_};
    case SDL_FINGERUP:
      if (source_ != Source::Finger || event.tfinger.fingerId != finger_) return std::nullopt;
      // The lift's point is passed on without touching last_, so a cancelled lift still reports
      // the last press or move.
      return lift(fingerPoint(event.tfinger, surface));
    case SDL_MOUSEBUTTONDOWN:
      if (source_ != Source::None || event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      source_ = Source::Mouse;
      cancelNextLift_ = false;
      last_ = mousePoint(event.button.x, event.button.y, surface);
      return PlatformEvent{Kind::TouchDown, last_};
    case SDL_MOUSEMOTION:
      if (source_ != Source::Mouse || event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      last_ = mousePoint(event.motion.x, event.motion.y, surface);
      return PlatformEvent{Kind::TouchMove, last_};
    case SDL_MOUSEBUTTONUP:
      // Releasing another button during a left-button drag leaves the touch down.
      if (source_ != Source::Mouse || event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return std::nullopt;
      return lift(mousePoint(event.button.x, event.button.y, surface));
    default:
      return std::nullopt;
  }
}

std::optional<PlatformEvent> TouchInput::lift(Vec2 location) {
  source_ = Source::None;
  // Copied before the reset, since the mark is good for one lift and must not reach the next
  // touch.
  const bool cancelled = cancelNextLift_;
  cancelNextLift_ = false;
  // A cancel happens where the touch last was, not where the system says it ended.
  if (cancelled) return PlatformEvent{Kind::TouchCancel, last_};
  return PlatformEvent{Kind::TouchUp, location};
}

std::optional<PlatformEvent> TouchInput::cancel() {
  cancelNextLift_ = false;
  if (source_ == Source::None) return std::nullopt;
  // With the source freed, the finger's or button's later moves and lift fail the checks in
  // translate().
  source_ = Source::None;
  return PlatformEvent{Kind::TouchCancel, last_};
}

bool isBackKey(const SDL_Event& event) {
  // Holding a key repeats SDL_KEYDOWN but ends in one SDL_KEYUP, so a long press counts once.
  if (event.type != SDL_KEYUP) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

}  // namespace engine
