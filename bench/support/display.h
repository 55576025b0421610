#pragma once

// Whether the window rows can run: a window only means something on a screen.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/backend/sdl/sdl_handles.h"

namespace bench_support {

// True when SDL opens windows on a display. Without one SDL falls back to its offscreen driver,
// whose windows show nowhere and whose presents wait for nothing (a frame there times only
// handing the commands over), or to the dummy one: window rows are left out then. Where a
// display is named, a video start that fails is tried again (X11 refuses a connection now and
// then), so that a moment's refusal does not drop every window row.
inline bool hasDisplay() {
  static const bool found = [] {
    const bool named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    for (int attempt = 1; attempt <= (named ? 10 : 1); ++attempt) {
      const engine::sdl::Subsystem video(SDL_INIT_VIDEO);
      if (video.ok()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
      }
      SDL_Delay(static_cast<Uint32>(50 * attempt));
    }
    return false;
  }();
  return found;
}

}  // namespace bench_support
