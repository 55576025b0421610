/*
 * Stateless wrappers over SDL window calls: full screen is read back from the window's flags, so a
 * caller can toggle it by passing the opposite of isDesktopFullscreen to setDesktopFullscreen, and
 * a failing setter returns false with the reason in `error` when that is given.
 */
#include "engine/backend/sdl/desktop_window.h"

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"

namespace engine {

bool setWindowIcon(SDL_Window* window, const Image& icon, std::string* error) {
  if (window == nullptr || icon.width <= 0 || icon.height <= 0) {
    if (error != nullptr) *error = "no window or an empty icon";
    return false;
  }
  // SDL copies the pixels into the window's icon property; the surface only lends them.
  std::vector<std::uint8_t> pixels = icon.rgba;
  // Rows are width * 4 bytes, 128 for a 32-pixel icon, so `rgba` must hold `height` such rows.
  // `pixels` is declared before the surface and so outlives it.
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width, icon.height, 32, icon.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  SDL_SetWindowIcon(window, surface.get());
  return true;
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat != 0) return false;
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  return code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER));
}

bool setDesktopFullscreen(SDL_Window* window, bool on, std::string* error) {
  if (window == nullptr) {
    if (error != nullptr) *error = "no window";
    return false;
  }
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  return true;
}

bool isDesktopFullscreen(SDL_Window* window) {
  // The desktop flag contains the plain full-screen bit, so the whole mask is compared; a non-zero
  // test would also accept exclusive full screen.
  return window != nullptr &&
         (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace engine
