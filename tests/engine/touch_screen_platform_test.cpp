// The touch-screen platform on a desktop build (SDL's dummy video driver): a phone's fingers, its
// back button and the system making the game wait; and the desktop window reading the same
// presses and keys into the same events.
#include "engine/backend/sdl/touch_screen_platform.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_platform.h"
#include "support/director_fixture.h"

namespace {

using engine::PlatformEvent;
using Kind = engine::PlatformEvent::Kind;

// Takes the event by value because SDL_PushEvent wants a pointer to a non-const one. A result of 1
// means queued; 0 means an event filter dropped it, and a negative value is an error. A failed
// ASSERT leaves only this helper, so the test itself runs on.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The device id `which` stays 0, so the press does not carry SDL_TOUCH_MOUSEID, the mark of a
// mouse event made up from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}
// The state always says the left button is held, so a motion stands for a drag whatever was pushed
// before it.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = SDL_BUTTON_LMASK;
  return event;
}
SDL_Event keyUp(SDL_Keycode code) {
  SDL_Event event{};
  event.key.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  event.key.keysym.sym = code;
  return event;
}
SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}
// Finger `id` of a touch screen at (x, y), fractions of the window.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.tfinger.type = type;
  // Any id but SDL_MOUSE_TOUCHID will do here: that one marks fingers SDL makes up from the mouse.
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Runs each test against a fresh platform of 200 x 100 points, the same size the director is
// given. Input goes through SDL's real event queue, which the whole process shares, so events left
// unread by one poll would turn up in the next.
class TouchScreenPlatformTest : public testing_support::DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    director().setVisibleSize({200, 100});
    std::string error;
    engine::TouchScreenPlatform::Created created = engine::TouchScreenPlatform::create({200, 100}, &error);
    ASSERT_NE(created.platform, nullptr) << error;
    platform_ = std::move(created.platform);
    screenRenderer_ = std::move(created.renderer);
    // Throws away whatever SDL queued while starting up, so that the first play() returns only
    // what its own input caused.
    platform_->pollEvents();
  }
  void TearDown() override {
    // Both go before the base fixture is torn down, the renderer ahead of the platform it was
    // created with.
    screenRenderer_.reset();
    platform_.reset();
    DirectorTest::TearDown();
  }
  // Queues the whole input before a single poll, so the result also holds anything the platform
  // had pending, such as a pressBack() made earlier.
  std::vector<PlatformEvent> play(const std::vector<SDL_Event>& input) {
    for (const SDL_Event& event : input) push(event);
    return platform_->pollEvents();
  }
  static std::vector<Kind> kinds(const std::vector<PlatformEvent>& events) {
    std::vector<Kind> out;
    for (const PlatformEvent& event : events) out.push_back(event.kind);
    return out;
  }

  std::unique_ptr<engine::TouchScreenPlatform> platform_;
  std::unique_ptr<engine::Renderer> screenRenderer_;
};

TEST_F(TouchScreenPlatformTest, TheFirstFingerIsTheGamesAndMapsToPoints) {
  const std::vector<PlatformEvent> events = play({
      finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f),
      finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger meanwhile is ignored
      finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
      finger(SDL_FINGERUP, 8, 0.9f, 0.9f),
      finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
  });
  EXPECT_EQ(kinds(events), (std::vector<Kind>{Kind::TouchDown, Kind::TouchMove, Kind::TouchUp}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FLOAT_EQ(events[0].location.x, 20.0f);
  // SDL measures y down from the top and the game up from the bottom: 0.1 of 100 is 10 from the
  // top, hence 90.
  EXPECT_FLOAT_EQ(events[0].location.y, 90.0f);
  EXPECT_FLOAT_EQ(events[2].location.x, 100.0f);
  EXPECT_FLOAT_EQ(events[2].location.y, 50.0f);
}

TEST_F(TouchScreenPlatformTest, TheBackButtonAndWaitingReachTheGameAsAPhoneSendsThem) {
  platform_->pressBack();
  platform_->pressBack();
  // The two presses wait for this poll and are not merged; with the released Escape key they make
  // three.
  EXPECT_EQ(kinds(play({keyUp(SDLK_ESCAPE)})), (std::vector<Kind>{Kind::KeyBack, Kind::KeyBack, Kind::KeyBack}));

  // Held upright mid-touch: the touch is cancelled where it was, and the game goes to the
  // background; nothing reaches it while it waits, the back button included.
  play({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  platform_->setWaiting(true);
  const std::vector<PlatformEvent> waiting = play({finger(SDL_FINGERMOTION, 3, 0.6f, 0.6f)});
  EXPECT_EQ(kinds(waiting), (std::vector<Kind>{Kind::TouchCancel, Kind::Minimized}));
  ASSERT_FALSE(waiting.empty());
  // 0.5 of 200 points: the cancel keeps the last place the game heard of, not the 120 that the
  // motion to 0.6 would give.
  EXPECT_FLOAT_EQ(waiting[0].location.x, 100.0f);
  platform_->pressBack();
  EXPECT_TRUE(play({finger(SDL_FINGERUP, 3, 0.6f, 0.6f), keyUp(SDLK_ESCAPE)}).empty());
  platform_->setWaiting(false);
  // Only the return and the new touch arrive: the back press made while waiting was dropped, not
  // saved up, and finger 3 no longer holds the touch.
  EXPECT_EQ(kinds(play({finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)})), (std::vector<Kind>{Kind::Restored, Kind::TouchDown}));
}

// The desktop window reads presses and keys as the touch screen does.
TEST_F(TouchScreenPlatformTest, TheDesktopWindowGivesTheSameEventsForTheSameInput) {
  std::string error;
  std::unique_ptr<engine::SdlPlatform> desktop =
      engine::SdlPlatform::create({200, 100}, false, "glimmora desktop", &error).platform;
  ASSERT_NE(desktop, nullptr) << error;
  // Empties the shared queue of what opening the second window added, which the first case would
  // otherwise read.
  desktop->pollEvents();
  // Both platforms live through all the cases, so each case has to end with no finger or button
  // held.
  const struct {
    const char* what;
    std::vector<SDL_Event> input;
  } cases[] = {
      {"a drag of the mouse",
       {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), mouseMotion(20, 20),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30)}},
      {"the right button is no finger", {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)}},
      {"a finger, with the mouse ignored until it lifts",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
        finger(SDL_FINGERUP, 1, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5)}},
      {"a press lost with the focus",
       {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), mouseMotion(40, 40),
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50)}},
      {"the back keys, on release", {keyUp(SDLK_ESCAPE), keyUp(SDLK_BACKSPACE), keyUp(SDLK_AC_BACK), keyUp(SDLK_a)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PlatformEvent> touchScreen = play(c.input);
    // The poll inside play() took the first copies off the queue, so the desktop window needs its
    // own.
    for (const SDL_Event& event : c.input) push(event);
    const std::vector<PlatformEvent> window = desktop->pollEvents();
    // Equal kinds also mean equal counts, which keeps the index into touchScreen below within
    // range; hence ASSERT and not EXPECT.
    ASSERT_EQ(kinds(window), kinds(touchScreen));
    // Two empty lists would match and prove nothing. Only a case of one event, the right button,
    // may give none.
    EXPECT_FALSE(window.empty() && c.input.size() > 1) << "the case should reach the game";
    for (std::size_t i = 0; i < window.size(); ++i) {
      EXPECT_FLOAT_EQ(window[i].location.x, touchScreen[i].location.x) << i;
      EXPECT_FLOAT_EQ(window[i].location.y, touchScreen[i].location.y) << i;
    }
  }
}

}  // namespace
