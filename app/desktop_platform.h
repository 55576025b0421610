#pragma once

#include <string>

#include "app/game_platform.h"
#include "app/options.h"

namespace app {

// The desktop's window, or a headless surface: headless when asked, when there is no display
// or when no window opens (each said on stderr). Its host is the desktop's (registerDesktopHost).
OpenedPlatform openDesktopPlatform(const Options& options, std::string* error);
// The desktop program's platform (openDesktopPlatform), with the installed assets (or the build's;
// defaultAssetDir) and the player's Pictures folder (defaultPhotoFolder) as its folders.
ProgramPlatform desktopProgram();

}  // namespace app
