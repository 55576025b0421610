#pragma once

// A software renderer over its own surface, as the headless renderer has, for floors to draw on.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/image.h"

namespace bench_support {

struct HeadlessSdl {
  HeadlessSdl(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}

  // The surface as an opaque image (the screen has no alpha), once SDL has drawn everything.
  engine::Image read() const {
    SDL_RenderFlush(renderer.get());
    const int width = surface->w, height = surface->h;
    engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_ABGR8888,
                      image.rgba.data(), width * 4);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
  }

  engine::sdl::SurfacePtr surface;
  engine::sdl::RendererPtr renderer;
};

}  // namespace bench_support
