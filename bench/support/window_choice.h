#pragma once

// How the benchmarks' windows draw: as the desktop program would (auto), or as
// `--window-renderer=gpu|software` asks; the raw floor's windows draw the same way.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/window_renderer.h"

namespace bench_support {

inline engine::WindowRenderer& windowRenderer() {
  static engine::WindowRenderer wanted = engine::WindowRenderer::Automatic;
  return wanted;
}

// Takes the text of `--window-renderer=`; false (after a message) for one nobody knows.
inline bool chooseWindowRenderer(const std::string& text) {
  if (text.empty()) return true;
  const std::optional<engine::WindowRenderer> wanted = engine::parseWindowRenderer(text);
  if (!wanted) {
    std::fprintf(stderr, "--window-renderer wants auto, gpu or software\n");
    return false;
  }
  windowRenderer() = *wanted;
  return true;
}

// A renderer for a floor window, chosen as the engine chooses its window's: software straight
// into the window's picture, or accelerated with render targets. `software` tells which.
inline engine::sdl::RendererPtr createFloorRenderer(SDL_Window* window, bool& software) {
  software = engine::chooseWindowRenderer(windowRenderer(), engine::probeGraphicsDevices()).software;
  if (window == nullptr) return nullptr;
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return engine::sdl::RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  return engine::sdl::RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
}

}  // namespace bench_support
