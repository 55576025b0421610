#pragma once

// How the benchmarks' windows draw: as the desktop program would (auto), or as
// `--window-renderer=` asks (several ways run side by side); the raw floor's windows draw the
// same way as the rows they stand beside.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/window_renderer.h"

namespace bench_support {

// The ways the window rows run, each in its own rows of the same run.
inline std::vector<engine::WindowRenderer>& windowRenderers() {
  static std::vector<engine::WindowRenderer> wanted{engine::WindowRenderer::Automatic};
  return wanted;
}
// The way of the window row running now.
inline engine::WindowRenderer& windowRenderer() {
  static engine::WindowRenderer current = engine::WindowRenderer::Automatic;
  return current;
}
// "window" for the only way, else "window-<way>": where a window row's figures go.
inline std::string windowWhere(engine::WindowRenderer renderer) {
  return windowRenderers().size() == 1 ? std::string("window")
                                       : std::string("window-") + engine::windowRendererName(renderer);
}

// Takes the text of `--window-renderer=`, one way or several apart by commas (for example
// "auto,gpu"); false (after a message) for one nobody knows.
inline bool chooseWindowRenderers(const std::string& text) {
  if (text.empty()) return true;
  std::vector<engine::WindowRenderer> wanted;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    const std::optional<engine::WindowRenderer> one = engine::parseWindowRenderer(text.substr(from, comma - from));
    if (!one) {
      std::fprintf(stderr, "--window-renderer wants auto, gpu or software, or several apart by commas\n");
      return false;
    }
    wanted.push_back(*one);
    from = comma + 1;
  }
  windowRenderers() = wanted;
  return true;
}

// A renderer for a floor window, chosen as the engine chooses its window's: software straight
// into the window's picture, or accelerated with render targets. `software` tells which.
inline engine::sdl::RendererPtr createFloorRenderer(SDL_Window* window, bool& software) {
  const engine::WindowRendererChoice choice =
      engine::chooseWindowRenderer(windowRenderer(), engine::probeGraphicsDevices());
  software = choice.software;
  if (window == nullptr) return nullptr;
  if (!software) {
    engine::sdl::RendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (renderer && !(choice.softwareIfGlOnCpu && engine::isCpuRasterizer(engine::glRasterizerName(renderer.get()))))
      return renderer;
    software = true;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return engine::sdl::RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace bench_support
