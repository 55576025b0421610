#include "engine/backend/sdl/touch_screen_platform.h"

#include <cmath>

#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/window_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"

namespace engine {

TouchScreenPlatform::Created TouchScreenPlatform::create(Size visibleSize, std::string* error) {
  const int width = static_cast<int>(std::lround(visibleSize.width));
  const int height = static_cast<int>(std::lround(visibleSize.height));
  if (width <= 0 || height <= 0) {
    if (error != nullptr) *error = "the visible size must be positive";
    return {};
  }
  // Fingers reach the game as fingers: SDL's mouse copies of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  auto video = std::make_unique<sdl::Subsystem>(SDL_INIT_VIDEO);
  if (!video->ok()) {
    if (error != nullptr) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return {};
  }
  // Resizable, SDL follows the size the screen (a page's style, for a canvas) gives the window;
  // high-DPI, it draws at the device's pixel ratio, sharp on a phone.
  sdl::WindowPtr window(SDL_CreateWindow("Glimmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    if (error != nullptr) *error = std::string("cannot open the screen's window: ") + SDL_GetError();
    return {};
  }
  // A touch screen's device draws on its GPU (WebGL in a browser).
  const WindowRendererChoice accelerated{false, false, "the touch screen's GPU"};
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window.get(), accelerated, error);
  if (!renderer) return {};
  logDebug("render", "touch screen renderer %s", renderer->driverName().c_str());
  Created created;
  created.platform.reset(new TouchScreenPlatform(std::move(video), std::move(window), renderer.get()));
  created.renderer = std::move(renderer);
  return created;
}

TouchScreenPlatform::TouchScreenPlatform(std::unique_ptr<sdl::Subsystem> video, sdl::WindowPtr window,
                                         SdlRenderer* renderer)
    : video_(std::move(video)), window_(std::move(window)), renderer_(renderer) {}

TouchScreenPlatform::~TouchScreenPlatform() {
  // The renderer draws into the window: it goes first (back to the null renderer).
  if (installed() != nullptr) Director::instance().setRenderer(nullptr);
}

SdlRenderer* TouchScreenPlatform::installed() const {
  return &Director::instance().renderer() == renderer_ ? renderer_ : nullptr;
}

bool TouchScreenPlatform::saveScreenshot(const std::string& path, FinalLink link) {
  return saveFrameScreenshot(installed(), path, link);
}

float TouchScreenPlatform::pixelRatio() const {
  int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
  SDL_GetWindowSize(window_.get(), &windowW, &windowH);
  SDL_GetWindowSizeInPixels(window_.get(), &pixelW, &pixelH);
  return windowH > 0 && pixelH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
}

TouchSurface TouchScreenPlatform::surface() const {
  TouchSurface surface;
  SDL_GetWindowSize(window_.get(), &surface.windowWidth, &surface.windowHeight);
  SDL_GetWindowSizeInPixels(window_.get(), &surface.pixelWidth, &surface.pixelHeight);
  // The game's own drawing area (the design's shape inside the screen), as the desktop maps.
  surface.visible = Director::instance().visibleSize();
  return surface;
}

std::vector<PlatformEvent> TouchScreenPlatform::pollEvents() {
  using Kind = PlatformEvent::Kind;
  std::vector<PlatformEvent> events;
  if (waitingWanted_ != waiting_) {
    waiting_ = waitingWanted_;
    if (waiting_) {
      if (const std::optional<PlatformEvent> cancel = touch_.cancel()) events.push_back(*cancel);
      events.push_back({Kind::Minimized, {}});
    } else {
      events.push_back({Kind::Restored, {}});
    }
  }
  const TouchSurface now = surface();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // What arrives while the game waits is dropped; a touch begun then is ignored to its end.
    if (waiting_) {
      touch_.translate(event, now);
      (void)touch_.cancel();
      continue;
    }
    if (const std::optional<PlatformEvent> touch = touch_.translate(event, now)) {
      events.push_back(*touch);
      continue;
    }
    if (isBackKey(event)) {
      events.push_back({Kind::KeyBack, {}});
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      if (const std::optional<PlatformEvent> cancel = touch_.cancel()) events.push_back(*cancel);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      events.push_back({Kind::Resized, {}});
    }
  }
  for (; backPresses_ > 0; --backPresses_) {
    if (!waiting_) events.push_back({Kind::KeyBack, {}});
  }
  return events;
}

}  // namespace engine
