#pragma once

// The software floor of a window size: one opaque full-screen image, in the window's own pixel
// format, copied and shown each frame through SDL's software renderer straight into the window
// (the way the game draws on a machine without a graphics device). Nothing a frame of the game
// draws can cost less and still show a whole picture.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"

namespace bench_support {

class SoftwareFloor {
 public:
  SoftwareFloor(int width, int height) : video_(SDL_INIT_VIDEO) {
    if (!video_.ok()) return;
    window_.reset(SDL_CreateWindow("software floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
    if (!window_) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    SDL_Surface* surface = renderer_ ? SDL_GetWindowSurface(window_.get()) : nullptr;
    if (surface == nullptr) return;
    image_.reset(
        SDL_CreateTexture(renderer_.get(), surface->format->format, SDL_TEXTUREACCESS_STREAMING, width, height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!image_ || SDL_LockTexture(image_.get(), nullptr, &pixels, &pitch) != 0) return;
    // A gradient, so the copy moves real pixels.
    for (int y = 0; y < height; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < width; ++x)
        row[x] = 0xff000000u | static_cast<std::uint32_t>((x & 255) << 16 | (y & 255) << 8 | 128);
    }
    SDL_UnlockTexture(image_.get());
    SDL_SetTextureBlendMode(image_.get(), SDL_BLENDMODE_NONE);
  }
  bool ok() const { return image_ != nullptr; }
  void frame() const {
    SDL_PumpEvents();
    SDL_RenderCopy(renderer_.get(), image_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  }

 private:
  engine::sdl::Subsystem video_;
  engine::sdl::WindowPtr window_;
  engine::sdl::RendererPtr renderer_;
  engine::sdl::TexturePtr image_;
};

}  // namespace bench_support
