#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/touch_input.h"
#include "engine/core/geometry.h"
#include "engine/renderer.h"

namespace engine {

class SdlRenderer;

// A touch screen as the game's screen, on any SDL target: a browser page's canvas (SDL's window
// is the canvas, which the page's style sizes) or a phone's or tablet's own window. SDL's window
// is drawn at the device's pixel ratio by the accelerated renderer (WebGL in a browser); the
// picture letterboxes when the screen's shape differs from the visible size. Touches and the
// mouse are read as on a phone (see TouchInput); the back key is TouchInput's (isBackKey) and the
// system's own back button (a page's, pressBack). While the system makes the game wait (the
// device held upright, the page or app hidden), the game is in the background and hears nothing.
class TouchScreenPlatform {
 public:
  // What create() made; no platform (and `error` set) when it could not. Installs nothing; the
  // renderer draws into the platform's window, so it must go before the platform does.
  struct Created {
    std::unique_ptr<TouchScreenPlatform> platform;
    std::unique_ptr<Renderer> renderer;
  };
  static Created create(Size visibleSize, std::string* error);
  // Takes its renderer back out of the Director (if installed there) and closes SDL video.
  ~TouchScreenPlatform();
  TouchScreenPlatform(const TouchScreenPlatform&) = delete;
  TouchScreenPlatform& operator=(const TouchScreenPlatform&) = delete;

  // Drains SDL's queue: touches and the mouse, the back key (on release, and once for each
  // press of the system's back button since the last call), a press the screen loses when it
  // loses focus is cancelled, and resizes pass through. A wait begun since the last call comes
  // as the touch cancelled and Minimized, its end as Restored; while waiting nothing else comes.
  std::vector<PlatformEvent> pollEvents();
  // The system's back button (a page's) was pressed.
  void pressBack() { ++backPresses_; }
  // The system makes the game wait, or lets it go on.
  void setWaiting(bool waiting) { waitingWanted_ = waiting; }
  // Writes the frame just drawn as a PNG at `path`; false (after one logged error) on failure.
  bool saveScreenshot(const std::string& path, FinalLink link = FinalLink::Follow);
  // Device pixels of the window a point covers, as SDL draws it.
  float pixelRatio() const;
  // The system took finger `finger` away (a browser's touchcancel): its coming lift is a cancel.
  void cancelLiftOf(SDL_FingerID finger) { touch_.cancelLiftOf(finger); }

 private:
  TouchScreenPlatform(std::unique_ptr<sdl::Subsystem> video, sdl::WindowPtr window, SdlRenderer* renderer);
  TouchSurface surface() const;
  // The renderer, while the Director still draws through it.
  SdlRenderer* installed() const;

  // Declared in the order they start; members go in reverse, the subsystem last.
  std::unique_ptr<sdl::Subsystem> video_;
  sdl::WindowPtr window_;
  SdlRenderer* renderer_;  // owned by whoever installed it
  TouchInput touch_;
  int backPresses_ = 0;
  bool waitingWanted_ = false;
  bool waiting_ = false;
};

}  // namespace engine
