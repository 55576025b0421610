#include "engine/backend/sdl/sdl_platform.h"

#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/desktop_window.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/touch_input.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/texture_density.h"

namespace engine {
namespace {

// Window pixels a window coordinate covers across (1 where the desktop does no high DPI).
float windowPixelRatio(SDL_Window* window) {
  int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
  return windowW > 0 && pixelW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
}

// Starts SDL video. The game reads no typed text, yet X11 opens an input method at start, and
// Xlib parses the locale's whole compose table for it (10 to 20 ms); an empty table is enough
// for a game. The player's own choice of table stands, and programs started later (to share
// a photo) get the environment as it was. The image decodes that may run meanwhile on other
// threads read no environment (SDL's own start changes the locale the same way).
std::unique_ptr<sdl::Subsystem> startVideo() {
#if defined(__unix__)
  const bool spareCompose = std::getenv("XCOMPOSEFILE") == nullptr;
  if (spareCompose) setenv("XCOMPOSEFILE", "/dev/null", 0);
  auto video = std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
  if (spareCompose) unsetenv("XCOMPOSEFILE");
  return video;
#else
  return std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
#endif
}

// SDL falls back to a driver that shows nothing when no display server answers (DISPLAY naming
// a server that is not there); a window there would never be seen.
bool showsNothing(const char* driver) {
  if (driver == nullptr) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && SDL_strcasecmp(asked, driver) == 0) return false;
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

struct SdlPlatform::State {
  // Declared in the order they start; members go in reverse, the subsystem last.
  std::unique_ptr<sdl::Subsystem> subsystem;
  sdl::WindowPtr window;
  SdlRenderer* renderer = nullptr;  // owned by the program, then by the Director once installed
  TouchInput touch;

  // The renderer, while the Director still draws through it.
  SdlRenderer* installed() const {
    return renderer != nullptr && &Director::instance().renderer() == renderer ? renderer : nullptr;
  }
};

SdlPlatform::Created SdlPlatform::create(Size visibleSize, bool headless, const std::string& title, std::string* error,
                                         WindowRenderer windowRenderer, float designScale) {
  const int width = static_cast<int>(std::lround(visibleSize.width));
  const int height = static_cast<int>(std::lround(visibleSize.height));
  if (width <= 0 || height <= 0) {
    if (error != nullptr) *error = "the visible size must be positive";
    return {};
  }
  auto state = std::make_unique<State>();
  std::unique_ptr<SdlRenderer> renderer;
  if (headless) {
    // Events only (interrupts arrive as quit); the software surface needs no video subsystem,
    // so no display and no SDL_VIDEODRIVER.
    state->subsystem = std::make_unique<sdl::Subsystem>(SDL_INIT_EVENTS);
    renderer = SdlRenderer::createHeadless(width, height, error);
  } else {
    // The first click on an unfocused window is a touch too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    state->subsystem = startVideo();
    if (!state->subsystem->ok()) {
      if (error != nullptr) *error = std::string("cannot start SDL video: ") + SDL_GetError();
      return {};
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); showsNothing(driver)) {
      if (error != nullptr) {
        *error = std::string("no display (no display server answers; SDL chose its \"") +
                 (driver != nullptr ? driver : "") + "\" video driver)";
      }
      Created none;
      none.noDisplay = true;
      return none;
    }
    state->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (state->window) {
      // High DPI only as far as the art goes: past its density the extra pixels show nothing.
      const float ratio = windowPixelRatio(state->window.get());
      const float covers = designScale * ratio;
      if (ratio > 1.0f && covers > static_cast<float>(artDensityFor(covers))) {
        logDebug("render", "a design point would cover %.3g window pixels: drawn at the window's plain size",
                 static_cast<double>(covers));
        state->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                             height, SDL_WINDOW_RESIZABLE));
      }
    }
    if (!state->window) {
      if (error != nullptr) *error = std::string("cannot open a window: ") + SDL_GetError();
      return {};
    }
    const WindowRendererChoice choice = chooseWindowRenderer(windowRenderer, probeGraphicsDevices());
    logDebug("render", "window drawn by %s", choice.reason.c_str());
    renderer = SdlRenderer::createForWindow(state->window.get(), choice, error);
  }
  if (!renderer) return {};
  logDebug("render", "%s renderer %s", headless ? "headless" : "window", renderer->driverName().c_str());
  state->renderer = renderer.get();
  Created created;
  if (state->window) created.pixelsPerPoint = windowPixelRatio(state->window.get());
  created.platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(state), headless));
  created.renderer = std::move(renderer);
  created.visibleSize = visibleSize;
  return created;
}

std::unique_ptr<SdlPlatform> SdlPlatform::Created::installIntoDirector() {
  if (!platform) return nullptr;
  Director& director = Director::instance();
  director.setVisibleSize(visibleSize);
  director.setRenderer(std::move(renderer));
  return std::move(platform);
}

SdlPlatform::SdlPlatform(std::unique_ptr<State> state, bool headless) : state_(std::move(state)), headless_(headless) {}

SdlPlatform::~SdlPlatform() {
  // The renderer draws into the window: it goes first (back to the null renderer).
  if (state_->installed() != nullptr) Director::instance().setRenderer(nullptr);
}

std::vector<PlatformEvent> SdlPlatform::pollEvents() {
  std::vector<PlatformEvent> events;
  bool quit = false;
  auto addQuit = [&] {
    // Closing the only window sends both a close and a quit.
    if (!quit) events.push_back({PlatformEvent::Kind::Quit, {}});
    quit = true;
  };
  // The window lost the press it had: the game hears the touch cancelled where it last was.
  auto cancelTouch = [&] {
    if (const std::optional<PlatformEvent> cancel = state_->touch.cancel()) events.push_back(*cancel);
  };
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // The window is read as a touch screen: the left mouse button is the finger, and so is a
    // finger on a desktop's own touch screen. Headless, nothing is pressed.
    if (state_->window) {
      if (const std::optional<PlatformEvent> touch = state_->touch.translate(event, touchSurface())) {
        events.push_back(*touch);
        continue;
      }
    }
    if (isBackKey(event)) {
      events.push_back({PlatformEvent::Kind::KeyBack, {}});
      continue;
    }
    switch (event.type) {
      case SDL_QUIT:
        addQuit();
        break;
      case SDL_KEYDOWN:
        if (isFullscreenToggle(event.key)) setFullscreen(!isFullscreen());
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            addQuit();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_LEAVE:
            cancelTouch();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            cancelTouch();
            events.push_back({PlatformEvent::Kind::Minimized, {}});
            break;
          case SDL_WINDOWEVENT_RESTORED:
            events.push_back({PlatformEvent::Kind::Restored, {}});
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            events.push_back({PlatformEvent::Kind::Resized, {}});
            break;
          default:
            break;
        }
        break;
      // A phone sends these instead of minimise and restore.
      case SDL_APP_DIDENTERBACKGROUND:
        cancelTouch();
        events.push_back({PlatformEvent::Kind::Minimized, {}});
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.push_back({PlatformEvent::Kind::Restored, {}});
        break;
      default:
        break;
    }
  }
  return events;
}

TouchSurface SdlPlatform::touchSurface() const {
  TouchSurface surface;
  SDL_GetWindowSize(state_->window.get(), &surface.windowWidth, &surface.windowHeight);
  SDL_GetWindowSizeInPixels(state_->window.get(), &surface.pixelWidth, &surface.pixelHeight);
  surface.visible = Director::instance().visibleSize();
  return surface;
}

bool SdlPlatform::setIcon(const std::string& path) {
  if (!state_->window) return true;
  std::string error;
  // Decoded here, not through the director's codec, which a program may not have installed.
  const std::unique_ptr<AssetStream> file = Director::instance().fileUtils().assetReader().open(path, &error);
  const std::optional<Image> icon = file ? SdlImageCodec().decodeStream(*file, &error) : std::nullopt;
  if (!icon || !setWindowIcon(state_->window.get(), *icon, &error)) {
    logWarning("platform", "the window shows no icon %s: %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool SdlPlatform::setFullscreen(bool on) {
  std::string error = "headless, no window";
  if (!state_->window || !setDesktopFullscreen(state_->window.get(), on, &error)) {
    logWarning("platform", "cannot %s full screen: %s", on ? "enter" : "leave", error.c_str());
    return false;
  }
  return true;
}

bool SdlPlatform::isFullscreen() const { return isDesktopFullscreen(state_->window.get()); }

bool SdlPlatform::copyToClipboard(const std::string& text) {
  // The clipboard belongs to the video subsystem, which only a window starts.
  if (!state_->window) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlPlatform::saveScreenshot(const std::string& path, FinalLink link) {
  return saveFrameScreenshot(state_->installed(), path, link);
}

}  // namespace engine
