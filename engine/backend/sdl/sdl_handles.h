#pragma once

// Owning handles for SDL objects: each frees its object with the matching SDL call.
#include <SDL.h>

#include <memory>

namespace engine::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Holds one reference on SDL subsystems (SDL counts them), so each owner starts and stops
// only what it uses and the last one out shuts SDL's part down.
class Subsystem {
 public:
  // Starts `flags`; ok() tells whether it worked (SDL_GetError() says why not).
  explicit Subsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  ~Subsystem() {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
  }
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;

  bool ok() const { return flags_ != 0; }

 private:
  Uint32 flags_;
};

}  // namespace engine::sdl
