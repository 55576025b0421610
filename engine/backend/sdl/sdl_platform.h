#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/audio.h"
#include "engine/backend/sdl/window_renderer.h"
#include "engine/core/geometry.h"
#include "engine/platform_event.h"
#include "engine/renderer.h"

namespace engine {

struct TouchSurface;

// What the desktop program runs on: a window (or a headless surface) and the desktop's events
// in the game's terms. The program installs the renderer it draws through.
class SdlPlatform {
 public:
  // What create() made; no platform (and `error` set) when it could not. `noDisplay` says that
  // a window was asked for but SDL found no display server and chose a video driver that
  // shows nothing (its offscreen or dummy driver, not named in SDL_VIDEODRIVER).
  struct Created {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> renderer;
    Size visibleSize;
    // Window pixels a visible point covers: above 1 on a high-DPI desktop; 1 headless.
    float pixelsPerPoint = 1.0f;
    bool noDisplay = false;

    // For programs that draw through it at once: gives the Director the visible size and the
    // renderer, and returns the platform (null when none was made).
    std::unique_ptr<SdlPlatform> installIntoDirector();
  };
  // Opens a resizable window of `visibleSize` points, drawn at its pixel size on a high-DPI
  // desktop (the picture scales and letterboxes), or, headless, a software surface that needs
  // no display, with the renderer that draws on it. A window draws as `windowRenderer` chooses
  // (see chooseWindowRenderer). Installs nothing; the renderer draws into the platform's
  // window, so it must go before the platform does. `designScale` is the visible points a
  // design point covers: a high-DPI window that would draw a design point finer than the art
  // made for it (see artDensityFor) opens at its plain size instead, scaled by the desktop.
  static Created create(Size visibleSize, bool headless, const std::string& title, std::string* error,
                        WindowRenderer windowRenderer = WindowRenderer::Automatic, float designScale = 1.0f);
  // Takes its renderer back out of the Director (if installed there) and closes SDL video.
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Drains SDL's queue: the window's presses as a touch screen's (TouchInput: the left mouse
  // button or a finger is the game's finger; a press that the window loses, by losing focus,
  // the pointer leaving it or the window going to the background, is cancelled at its last point
  // and its later release ignored), the back key as TouchInput's rule has it (isBackKey),
  // closing the window or an interrupt quits (once per call), minimise and restore pass through;
  // F11 and Alt+Enter toggle full screen and reach the game as a resize.
  std::vector<PlatformEvent> pollEvents();
  // Writes the last frame as a PNG at `path`; false (after one logged error) on failure. A link
  // at `path` is followed unless `link` is Refuse; a path that is not a regular file is refused.
  bool saveScreenshot(const std::string& path, FinalLink link = FinalLink::Follow);
  // Puts `text` on the desktop's clipboard; false when there is none (headless, or SDL fails).
  bool copyToClipboard(const std::string& text);
  bool isHeadless() const { return headless_; }
  // Shows the PNG at `path` as the window's icon; false (after one warning) when it cannot be
  // read or shown. Headless there is no window to show it: true, nothing done.
  bool setIcon(const std::string& path);
  // Desktop full screen on or off; false (after one warning) when headless or refused.
  bool setFullscreen(bool on);
  bool isFullscreen() const;

 private:
  struct State;
  SdlPlatform(std::unique_ptr<State> state, bool headless);
  // How the window lies now, for TouchInput.
  TouchSurface touchSurface() const;

  std::unique_ptr<State> state_;
  bool headless_;
};

}  // namespace engine
