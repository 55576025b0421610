#pragma once

// Whether the window rows can run: a window only means something on a screen.
#include <SDL.h>

#include <cstring>

#include "engine/backend/sdl/sdl_handles.h"

namespace bench_support {

// True when SDL opens windows on a display. Without one SDL falls back to its offscreen driver,
// whose windows show nowhere and whose presents wait for nothing (a frame there times only
// handing the commands over), or to the dummy one: window rows are skipped then.
inline bool hasDisplay() {
  static const bool found = [] {
    const engine::sdl::Subsystem video(SDL_INIT_VIDEO);
    if (!video.ok()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  }();
  return found;
}

}  // namespace bench_support
