#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/touch_input.h"
#include "engine/core/geometry.h"
#include "engine/renderer.h"

namespace engine {

class SdlRenderer;

// The page's canvas as the game's screen, in a browser: SDL's window on the canvas, which the
// page's style sizes and SDL draws at the device's pixel ratio through WebGL (the picture
// letterboxes when the canvas's shape differs from the visible size); the touch screen and the
// mouse as on a phone (see TouchInput); Escape and Backspace, and the page's back button, are
// the back key. While the page makes the game wait (the device held upright, the page hidden),
// the game is in the background and hears nothing. Built for the browser only.
class BrowserPlatform {
 public:
  // What create() made; no platform (and `error` set) when it could not. Installs nothing; the
  // renderer draws into the platform's window, so it must go before the platform does.
  struct Created {
    std::unique_ptr<BrowserPlatform> platform;
    std::unique_ptr<Renderer> renderer;
  };
  static Created create(Size visibleSize, std::string* error);
  // Takes its renderer back out of the Director (if installed there) and closes SDL video.
  ~BrowserPlatform();
  BrowserPlatform(const BrowserPlatform&) = delete;
  BrowserPlatform& operator=(const BrowserPlatform&) = delete;

  // Drains SDL's queue: touches and the mouse, the back key (on release, and once for each
  // press of the page's back button since the last call), a press the page loses when it
  // loses focus is cancelled, and resizes pass through. A wait begun since the last call comes
  // as the touch cancelled and Minimized, its end as Restored; while waiting nothing else comes.
  std::vector<PlatformEvent> pollEvents();
  // The page's back button was pressed.
  void pressBack() { ++backPresses_; }
  // The page makes the game wait, or lets it go on.
  void setWaiting(bool waiting) { waitingWanted_ = waiting; }
  // Writes the frame just drawn as a PNG at `path`; false (after one logged error) on failure.
  bool saveScreenshot(const std::string& path, FinalLink link = FinalLink::Follow);
  // Device pixels of the canvas a CSS pixel covers, as SDL draws it.
  float pixelRatio() const;
  // The browser took finger `finger` away (a touchcancel): its coming lift is a cancel.
  void cancelLiftOf(SDL_FingerID finger) { touch_.cancelLiftOf(finger); }

 private:
  BrowserPlatform(std::unique_ptr<sdl::Subsystem> video, sdl::WindowPtr window, SdlRenderer* renderer);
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
