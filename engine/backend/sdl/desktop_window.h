#pragma once

#include <SDL.h>

#include <string>

#include "engine/image.h"

// What players of desktop games expect of a window beyond the picture: its icon, and full
// screen on the usual keys.
namespace engine {

// Shows `icon` in the window's title bar, task bar entry and window switcher.
bool setWindowIcon(SDL_Window* window, const Image& icon, std::string* error);

// F11, or Enter with Alt held: the keys that toggle full screen (key repeats do not).
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

// Desktop full screen on or off: the window takes the screen at its own resolution and the
// picture letterboxes into it as into a resized window.
bool setDesktopFullscreen(SDL_Window* window, bool on, std::string* error);
bool isDesktopFullscreen(SDL_Window* window);

}  // namespace engine
