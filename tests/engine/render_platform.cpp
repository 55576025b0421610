// The desktop platform: headless without a display, and a window (SDL's dummy video driver)
// whose mouse and keys become the game's touches and back key.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "render_support.h"
#include "support/process_capture.h"

namespace {

using engine::PlatformEvent;
using engine::SdlPlatform;
using Kind = engine::PlatformEvent::Kind;
using render_support::colorNear;
using testing_support::ScopedEnv;

// The tests drive a real SdlPlatform from both ends. open() installs one in the director, the
// static helpers build SDL events that push() puts in SDL's own queue, and pollEvents() hands them
// back as PlatformEvents to compare. Drawing is checked through a saved screenshot that is decoded
// again. platform_ owns the open platform, and a test that needs a second one resets the first
// before opening it.
class RenderPlatformTest : public render_support::RenderTest {
 public:
  // The platform goes before the base class tears down, because closing it takes its renderer back
  // out of the director.
  void TearDown() override {
    platform_.reset();
    RenderTest::TearDown();
  }
  // A failure is recorded with the platform's own error text but does not end the test, since
  // gtest's fatal assertions cannot be used in a function that returns a value. The result may
  // therefore be null, and a test asserts on it before calling into it.
  std::unique_ptr<SdlPlatform> open(engine::Size size, bool headless,
                                    engine::WindowRenderer renderer = engine::WindowRenderer::Automatic) {
    std::string error;
    std::unique_ptr<SdlPlatform> platform =
        SdlPlatform::create(size, headless, kTitle, &error, renderer).installIntoDirector();
    EXPECT_NE(platform, nullptr) << error;
    return platform;
  }
  // The test window, found by its title.
  SDL_Window* window() const {
    // SDL has no lookup by title, so the ids are tried one by one from 1. An id with no window
    // behind it gives null and is passed over; a window whose id is 256 or higher would not be
    // found.
    for (Uint32 id = 1; id < 256; ++id) {
      SDL_Window* candidate = SDL_GetWindowFromID(id);
      if (candidate != nullptr && std::strcmp(SDL_GetWindowTitle(candidate), kTitle) == 0) return candidate;
    }
    return nullptr;
  }
  // The frame after one step, as the platform saves it; nothing (after a failure) if it cannot.
  std::optional<engine::Image> shotAfterOneFrame(const std::string& name) {
    // The step comes first so that there is a drawn frame to save.
    director().step(testing_support::kFrame);
    const std::string path = folder_ + "/" + name;
    if (!platform_->saveScreenshot(path)) {
      ADD_FAILURE() << "no screenshot " << path;
      return std::nullopt;
    }
    return engine::decodeImageFile(path, nullptr);
  }
  // With its anchor at the bottom left, the 20 x 20 square covers points 0 to 19 both ways. At
  // scale 1 pixel (19, 19) is therefore its last red one and (20, 19) the first outside, which is
  // how the tests catch a picture shifted or scaled by a single pixel.
  void addRedSquare() {
    writeImage("red.png", render_support::solidImage(20, 20, render_support::kRed));
    auto sprite = engine::Sprite::create("red.png");
    sprite->setAnchorPoint({0, 0});
    runScene()->addChild(std::move(sprite));
  }
  // SDL_PushEvent returns 0 when an event filter drops the event and a negative number on an
  // error, so only 1 means it is queued. The assertion ends this helper alone; the calling test
  // carries on.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Fields not set here stay zero, the window id among them, so the event names no window. x and y
  // are window pixels counted from the top left.
  static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  // `buttons` is a mask of the buttons held during the move, such as SDL_BUTTON_LMASK, not a
  // button number; 0 means the mouse is hovering.
  static SDL_Event mouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
  }
  // Modifiers and the repeat count stay zero; a test that needs them fills them in on the returned
  // event.
  static SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    return event;
  }
  static SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }

  // The title is given to the window by open() and is also what window() searches for, so it must
  // differ from that of any other window in the process.
  static constexpr const char* kTitle = "glimmora platform test";
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(RenderPlatformTest, HeadlessNeedsNoDisplayAndSavesScreenshots) {
  // A null value removes the variable. The three guards stand before open() and last to the end of
  // the test, so the platform starts and draws with no display to be found.
  const ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
  const ScopedEnv noDisplay("DISPLAY", nullptr);
  const ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
  platform_ = open({200, 100}, true);
  ASSERT_NE(platform_, nullptr);
  EXPECT_TRUE(platform_->isHeadless());
  EXPECT_NE(dynamic_cast<engine::SdlRenderer*>(&director().renderer()), nullptr);
  EXPECT_EQ(director().visibleSize(), (engine::Size{200, 100}));
  addRedSquare();
  const std::optional<engine::Image> shot = shotAfterOneFrame("shot.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 200);
  EXPECT_EQ(shot->height, 100);
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 19, 19), render_support::kRed, 0));
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 20, 19), render_support::kBlack, 0));
  // An interrupt arrives as a quit even without video.
  push([] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return quit;
  }());
  const std::vector<PlatformEvent> events = platform_->pollEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Quit);
}

TEST_F(RenderPlatformTest, AScreenshotThatCannotBeWrittenReportsThePath) {
  platform_ = open({64, 64}, true);
  ASSERT_NE(platform_, nullptr);
  director().step(testing_support::kFrame);
  // The folder is never created, so the file cannot be opened for writing.
  const std::string path = folder_ + "/missing-folder/shot.png";
  EXPECT_FALSE(platform_->saveScreenshot(path));
  // Counts the log lines that name the path: exactly one is wanted, so both silence and a repeated
  // report fail.
  int naming = 0;
  for (const std::string& line : logLines_) naming += line.find(path) != std::string::npos ? 1 : 0;
  EXPECT_EQ(naming, 1);
}

TEST_F(RenderPlatformTest, ClosingThePlatformTakesItsRendererBack) {
  platform_ = open({64, 64}, true);
  ASSERT_NE(platform_, nullptr);
  // The director outlives the platform here. If it kept the platform's renderer, the step below
  // would draw through an object that is gone.
  platform_.reset();
  EXPECT_EQ(dynamic_cast<engine::SdlRenderer*>(&director().renderer()), nullptr);
  director().step(testing_support::kFrame);  // still draws, on the null renderer
}

TEST_F(RenderPlatformTest, AWindowLetterboxesAndMapsTheMouseBackToPoints) {
  platform_ = open({200, 100}, false);
  ASSERT_NE(platform_, nullptr);
  EXPECT_FALSE(platform_->isHeadless());
  SDL_Window* sdlWindow = window();
  ASSERT_NE(sdlWindow, nullptr);
  // A press counts at the centre of its pixel: half a pixel is added, the bar taken off, the rest
  // divided by the scale, and y flipped. At 400 x 100 the scale is 1 and the left bar 100, so
  // pixel 100 gives 100.5 - 100 = 0.5. At 400 x 200 the scale is 2, so pixel 1 gives 1.5 / 2 =
  // 0.75 across and 100 - 0.75 = 99.25 up.
  const struct {
    int windowW, windowH;
    int pressX, pressY;  // window pixels, y down
    float x, y;          // points, y up
  } cases[] = {
      {200, 100, 10, 10, 10.5f, 89.5f},
      {400, 100, 100, 0, 0.5f, 99.5f},    // 100-pixel bars left and right
      {400, 100, 50, 50, -49.5f, 49.5f},  // a press on the bar lands left of the picture
      {400, 200, 1, 1, 0.75f, 99.25f},    // twice the size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
    SDL_SetWindowSize(sdlWindow, c.windowW, c.windowH);
    // Empties the queue of whatever the resize put there, so that the next poll holds just the
    // press and the release.
    platform_->pollEvents();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.pressX, c.pressY));
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.pressX, c.pressY));
    const std::vector<PlatformEvent> events = platform_->pollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::TouchDown);
    EXPECT_FLOAT_EQ(events[0].location.x, c.x);
    EXPECT_FLOAT_EQ(events[0].location.y, c.y);
  }

  // The last size, 400 x 200, shows the 200 x 100 picture at twice the size.
  addRedSquare();
  const std::optional<engine::Image> shot = shotAfterOneFrame("window.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 400);
  EXPECT_EQ(shot->height, 200);
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 0, 0), render_support::kRed, 0));
  // At twice the size the 20-point square covers pixels 0 to 39, so 40 is the first black one.
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 39, 39), render_support::kRed, 0));
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 40, 39), render_support::kBlack, 0));
}

TEST_F(RenderPlatformTest, EveryWayOfDrawingTheWindowShowsThePicture) {
  // SDL's dummy video has no GPU: asking for one falls back to software.
  for (const engine::WindowRenderer renderer :
       {engine::WindowRenderer::Automatic, engine::WindowRenderer::Gpu, engine::WindowRenderer::Software}) {
    SCOPED_TRACE(engine::windowRendererName(renderer));
    platform_ = open({200, 100}, false, renderer);
    ASSERT_NE(platform_, nullptr);
    // The cast is to a reference, so a renderer of another type throws and fails the test instead
    // of giving null.
    EXPECT_EQ(dynamic_cast<engine::SdlRenderer&>(director().renderer()).driverName(), "software");
    addRedSquare();
    const std::optional<engine::Image> shot = shotAfterOneFrame("window.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 19, 19), render_support::kRed, 0));
    EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 20, 19), render_support::kBlack, 0));
    // Without this, the next open() would finish before the assignment destroyed the old platform,
    // and two would be alive at once.
    platform_.reset();
  }
}

TEST_F(RenderPlatformTest, OpeningTheWindowLeavesTheComposeTableSettingAsItWas) {
  // Programs the game starts later (to share a photo) must see the player's own setting.
  {
    // The inner block ends this guard before the next one sets a value, so the unset and the
    // chosen case do not overlap.
    const ScopedEnv unset("XCOMPOSEFILE", nullptr);
    platform_ = open({200, 100}, false);
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
    platform_.reset();
  }
  const ScopedEnv chosen("XCOMPOSEFILE", "/home/player/.XCompose");
  platform_ = open({200, 100}, false);
  ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
}

TEST_F(RenderPlatformTest, TheMouseIsTheFingerAndEscapeIsBack) {
  platform_ = open({200, 100}, false);
  ASSERT_NE(platform_, nullptr);
  // Opening a window can queue events of its own; they are drained here because the list below is
  // compared whole.
  platform_->pollEvents();
  push(mouseMotion(5, 5, 0));  // hovering is no touch
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
  push(mouseMotion(20, 20, SDL_BUTTON_LMASK));
  push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30));
  push(mouseMotion(40, 40, 0));
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));  // back fires on release only
  push(key(SDL_KEYUP, SDLK_ESCAPE));
  push(key(SDL_KEYUP, SDLK_BACKSPACE));
  push(key(SDL_KEYUP, SDLK_AC_BACK));
  push(key(SDL_KEYUP, SDLK_a));
  push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  push(windowEvent(SDL_WINDOWEVENT_RESTORED));
  // SDL itself posts a quit after the last window is closed, so one click on the close button can
  // bring both events. Pushed together, they must come out as a single Quit.
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  push([] {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return quit;
  }());
  const std::vector<PlatformEvent> events = platform_->pollEvents();
  // The three KeyBack entries are the releases of Escape, Backspace and AC_BACK. Hovering, the
  // right button, the press of Escape and the letter key leave nothing in the list.
  const std::vector<Kind> expected = {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp,  Kind::KeyBack, Kind::KeyBack,
                                      Kind::KeyBack,   Kind::Minimized, Kind::Restored, Kind::Quit};
  std::vector<Kind> kinds;
  for (const PlatformEvent& event : events) kinds.push_back(event.kind);
  EXPECT_EQ(kinds, expected);
  ASSERT_GE(events.size(), 3u);
  // Pixel 20 is read at its centre, 20.5, and y is flipped within the 100-point height: 100 - 20.5
  // = 79.5.
  EXPECT_FLOAT_EQ(events[1].location.x, 20.5f);
  EXPECT_FLOAT_EQ(events[1].location.y, 79.5f);
  EXPECT_FLOAT_EQ(events[2].location.x, 30.5f);
}

// A press the window loses is cancelled at the touch's last point; its release is no touch.
TEST_F(RenderPlatformTest, APressTheWindowLosesIsCancelledAtItsLastPoint) {
  platform_ = open({200, 100}, false);
  ASSERT_NE(platform_, nullptr);
  platform_->pollEvents();
  // The passes share one platform, so a touch still held after one of them would show up in the
  // next one's list.
  for (Uint8 loss : {Uint8{SDL_WINDOWEVENT_FOCUS_LOST}, Uint8{SDL_WINDOWEVENT_LEAVE}, Uint8{SDL_WINDOWEVENT_MINIMIZED}}) {
    SCOPED_TRACE(static_cast<int>(loss));
    push(windowEvent(loss));  // nothing pressed: nothing to cancel
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    push(mouseMotion(20, 20, SDL_BUTTON_LMASK));
    push(windowEvent(loss));
    // The button still counts as held in this move, but after the cancel neither it nor the
    // release may reach the game.
    push(mouseMotion(30, 30, SDL_BUTTON_LMASK));
    push(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30));
    const std::vector<PlatformEvent> events = platform_->pollEvents();
    std::vector<Kind> kinds;
    for (const PlatformEvent& event : events) {
      // Minimizing also reports an event of its own; leaving it out lets one expected list serve
      // all three kinds of loss.
      if (event.kind != Kind::Minimized) kinds.push_back(event.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TouchDown, Kind::TouchMove, Kind::TouchCancel}));
    for (const PlatformEvent& event : events) {
      if (event.kind != Kind::TouchCancel) continue;
      EXPECT_FLOAT_EQ(event.location.x, 20.5f);
      EXPECT_FLOAT_EQ(event.location.y, 79.5f);
    }
  }
}

TEST_F(RenderPlatformTest, AWindowHasAClipboardAndHeadlessHasNone) {
  platform_ = open({64, 64}, true);
  ASSERT_NE(platform_, nullptr);
  EXPECT_FALSE(platform_->copyToClipboard("/photos/screenshot1.png"));
  platform_.reset();
  platform_ = open({64, 64}, false);
  ASSERT_NE(platform_, nullptr);
  EXPECT_TRUE(platform_->copyToClipboard("/photos/screenshot2.png"));
  // Read back from SDL, not from the platform, to show that the text really reached the clipboard.
  // SDL returns a copy that the caller must free.
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "/photos/screenshot2.png");
  SDL_free(text);
}

// F11 and Alt+Enter flip desktop full screen; the picture keeps its shape in the bigger
// window, with bars as in a resized one. Other keys and key repeats leave it as it is.
TEST_F(RenderPlatformTest, F11AndAltEnterToggleFullScreenKeepingThePicturesShape) {
  platform_ = open({200, 100}, false);
  ASSERT_NE(platform_, nullptr);
  platform_->pollEvents();
  auto keyDown = [](SDL_Keycode code, Uint16 mod, Uint8 repeat) {
    SDL_Event event = key(SDL_KEYDOWN, code);
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
  };
  // The rows are one sequence, each starting from the state the row before left. The last row must
  // end in full screen, because the screenshot checks after the loop depend on it.
  const struct {
    SDL_Event press;
    bool fullscreenAfter;
  } presses[] = {
      {keyDown(SDLK_RETURN, KMOD_NONE, 0), false},  // Enter alone is no toggle
      {keyDown(SDLK_F11, KMOD_NONE, 0), true},
      {keyDown(SDLK_F11, KMOD_NONE, 1), true},  // held down: one toggle only
      {keyDown(SDLK_RETURN, KMOD_LALT, 0), false},
      {keyDown(SDLK_KP_ENTER, KMOD_RALT, 0), true},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(testing::Message() << SDL_GetKeyName(press.press.key.keysym.sym) << " mod "
                                    << press.press.key.keysym.mod << " repeat "
                                    << static_cast<int>(press.press.key.repeat));
    push(press.press);
    for (const PlatformEvent& event : platform_->pollEvents()) EXPECT_NE(event.kind, Kind::KeyBack);
    EXPECT_EQ(platform_->isFullscreen(), press.fullscreenAfter);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and includes that of ordinary
    // full screen, so the whole mask is compared; a test for non-zero would accept the other mode
    // too.
    EXPECT_EQ((SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
              press.fullscreenAfter);
  }

  // Full screen on the screen of SDL's dummy video: the 2:1 picture fills the width, with
  // equal bars above and below.
  SDL_DisplayMode screen{};
  // The screen size is asked for, not assumed. On a 1000 x 800 screen, for example, the scale
  // would be 1000 / 200 = 5, the picture 500 pixels high and each bar 150.
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0) << SDL_GetError();
  addRedSquare();
  const std::optional<engine::Image> shot = shotAfterOneFrame("fullscreen.png");
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width, screen.w);
  ASSERT_EQ(shot->height, screen.h);
  const engine::Letterbox box = engine::Letterbox::fit({200, 100}, screen.w, screen.h);
  // Guards the checks below: with no bar there would be no pixel under the picture to look at. As
  // the bars are equal, box.y also serves as the height of the lower one, counted up from the
  // bottom.
  ASSERT_GT(box.y, 0);
  EXPECT_EQ(box.width, screen.w);
  // The scale need not be whole, so the checks stay clear of the square's edge. At 5.12 it ends at
  // 102.4, cut to 102: pixel 100 must be red and 103 black, while 102 itself is not examined.
  const int squarePixels = static_cast<int>(20 * box.scale);
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 0, box.y), render_support::kRed, 0));
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, squarePixels - 2, box.y + squarePixels - 2),
                        render_support::kRed, 0));
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, squarePixels + 1, box.y), render_support::kBlack, 0));
  // Beside the picture only a backdrop draws; this scene has none, so under the square is black.
  EXPECT_TRUE(colorNear(render_support::pixelUp(*shot, 0, box.y - 1), render_support::kBlack, 0));
}

TEST_F(RenderPlatformTest, TheWindowTakesItsIconFromAPngAndSaysWhenItCannot) {
  writeImage("icon.png", render_support::solidImage(32, 32, render_support::kRed));
  platform_ = open({64, 64}, false);
  ASSERT_NE(platform_, nullptr);
  EXPECT_TRUE(platform_->setIcon(folder_ + "/icon.png"));
  const std::string missing = folder_ + "/no-such-icon.png";
  // Starts as true so that the false expected below can come only from the call inside the
  // capture.
  bool shown = true;
  // Descriptor 2 is standard error, where the message naming the missing file is expected.
  const std::string said = testing_support::outputOf(2, [&] { shown = platform_->setIcon(missing); });
  EXPECT_FALSE(shown);
  EXPECT_NE(said.find("no icon " + missing), std::string::npos) << said;
  platform_.reset();
  platform_ = open({64, 64}, true);
  ASSERT_NE(platform_, nullptr);
  // The same missing file that fails with a window counts as success here, while a request for
  // full screen is refused.
  EXPECT_TRUE(platform_->setIcon(missing));  // headless: no window, nothing to show
  EXPECT_FALSE(platform_->setFullscreen(true));
  EXPECT_FALSE(platform_->isFullscreen());
}

}  // namespace
