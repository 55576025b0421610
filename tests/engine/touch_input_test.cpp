// The phone's touch screen and mouse as the game hears them: one finger at a time, the mouse as a
// finger, SDL's made-up twins ignored, positions through the letterbox, and cancels.
#include "engine/backend/sdl/touch_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::PlatformEvent;
using engine::TouchInput;
using engine::TouchSurface;
using engine::Vec2;
using Kind = engine::PlatformEvent::Kind;

// A canvas of 800 x 400 CSS pixels drawn at 2 pixels each, showing 800 x 400 points.
const TouchSurface kDoubled{800, 400, 1600, 800, {800, 400}};
// A canvas wider than the game's picture: bars of 100 pixels on each side.
const TouchSurface kBarred{600, 300, 1200, 600, {500, 300}};

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.button.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// What the game hears of `events`, one text per event: "down 10.0 20.5", "-" for nothing.
std::vector<std::string> heard(TouchInput& input, const std::vector<SDL_Event>& events,
                               const TouchSurface& surface = kDoubled) {
  std::vector<std::string> out;
  for (const SDL_Event& event : events) {
    const std::optional<PlatformEvent> game = input.translate(event, surface);
    if (!game) {
      out.emplace_back("-");
      continue;
    }
    const char* kind = game->kind == Kind::TouchDown     ? "down"
                       : game->kind == Kind::TouchMove   ? "move"
                       : game->kind == Kind::TouchUp     ? "up"
                       : game->kind == Kind::TouchCancel ? "cancel"
                                                         : "other";
    char text[64];
    std::snprintf(text, sizeof text, "%s %.1f %.1f", kind, static_cast<double>(game->location.x),
                  static_cast<double>(game->location.y));
    out.emplace_back(text);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TouchInput, TheFirstFingerIsTheGamesTouchUntilItLifts) {
  TouchInput input;
  // Points are y up: a finger at the top-left quarter lies high on the screen.
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
                          finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                          finger(SDL_FINGERUP, 8, 0.8f, 0.8f), finger(SDL_FINGERUP, 7, 0.75f, 0.5f),
                          finger(SDL_FINGERMOTION, 8, 0.7f, 0.7f)}),
            (Lines{"down 200.0 300.0", "-", "-", "move 400.0 200.0", "-", "up 600.0 200.0", "-"}));
  // With the first lifted, a new finger is the touch; one still down from before is not.
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f), finger(SDL_FINGERUP, 9, 1.0f, 0.0f)}),
            (Lines{"down 0.0 0.0", "up 800.0 400.0"}));
}

TEST(TouchInput, TheMouseIsAFingerWhileNoFingerIsDown) {
  TouchInput input;
  EXPECT_EQ(
      heard(input, {mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 399), mouseMotion(457, 205),
                    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 799, 0), mouseMotion(5, 5)}),
      (Lines{"-", "down 0.5 0.5", "move 457.5 194.5", "-", "up 799.5 399.5", "-"}));
  // The right button is no finger; a held finger keeps the mouse out.
  EXPECT_EQ(heard(input, {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                          finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
                          mouseButton(SDL_MOUSEBUTTONUP, 1, 1), finger(SDL_FINGERUP, 2, 0.5f, 0.5f)}),
            (Lines{"-", "down 400.0 200.0", "-", "-", "up 400.0 200.0"}));
}

TEST(TouchInput, TwinsThatSdlMakesUpAreIgnored) {
  TouchInput input;
  // A finger comes with a made-up mouse press, and a mouse press with a made-up finger.
  EXPECT_EQ(
      heard(input, {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
                    mouseMotion(2, 2, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONUP, 2, 2, SDL_TOUCH_MOUSEID),
                    finger(SDL_FINGERUP, 3, 0.5f, 0.5f)}),
      (Lines{"down 400.0 200.0", "-", "-", "-", "up 400.0 200.0"}));
  EXPECT_EQ(
      heard(input, {mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                    mouseButton(SDL_MOUSEBUTTONUP, 0, 0)}),
      (Lines{"down 0.5 399.5", "-", "up 0.5 399.5"}));
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}), (Lines{"-"}));
}

TEST(TouchInput, PositionsMapThroughTheLetterbox) {
  TouchInput input;
  // 1200 x 600 pixels show 500 x 300 points at 2 pixels a point, 100 pixels of bar each side.
  EXPECT_EQ(heard(input,
                  {finger(SDL_FINGERDOWN, 1, 100.0f / 1200, 0.0f), finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f),
                   finger(SDL_FINGERUP, 1, 0.0f, 1.0f), mouseButton(SDL_MOUSEBUTTONDOWN, 549, 299)},
                  kBarred),
            (Lines{"down 0.0 300.0", "move 250.0 150.0", "up -50.0 0.0", "down 499.5 0.5"}));
}

TEST(TouchInput, CancelsHappenWhereTheTouchLastWas) {
  TouchInput input;
  // The page lost the press: cancelled at the last point, and the finger's own lift is ignored.
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 4, 0.25f, 0.25f)}),
            (Lines{"down 400.0 200.0", "move 200.0 300.0"}));
  std::optional<PlatformEvent> cancelled = input.cancel();
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(cancelled->kind, Kind::TouchCancel);
  EXPECT_EQ(cancelled->location, (Vec2{200.0f, 300.0f}));
  EXPECT_FALSE(input.cancel().has_value());
  EXPECT_EQ(heard(input, {finger(SDL_FINGERUP, 4, 0.5f, 0.5f)}), (Lines{"-"}));

  // The browser took the touch away (touchcancel): SDL reports a lift, the game a cancel. A
  // cancel of another finger changes nothing.
  input.cancelLiftOf(5);
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.25f, 0.25f)}),
            (Lines{"down 400.0 200.0", "move 200.0 300.0"}));
  input.cancelLiftOf(6);
  EXPECT_EQ(heard(input, {finger(SDL_FINGERUP, 5, 0.75f, 0.75f)}), (Lines{"up 600.0 100.0"}));
  EXPECT_EQ(heard(input, {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.25f, 0.25f)}),
            (Lines{"down 400.0 200.0", "move 200.0 300.0"}));
  input.cancelLiftOf(5);
  EXPECT_EQ(heard(input, {finger(SDL_FINGERUP, 5, 0.75f, 0.75f), finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f),
                          finger(SDL_FINGERUP, 6, 0.5f, 0.5f)}),
            (Lines{"cancel 200.0 300.0", "down 400.0 200.0", "up 400.0 200.0"}));
}

}  // namespace
