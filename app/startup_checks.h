#pragma once

#include <string>

// What the desktop program checks before the game starts, so that a new user meets a clear
// message instead of a black window or a run that never ends. Each returns "" when all is
// well, else one sentence saying what is wrong.
namespace app {

// The built asset folder: it must exist and hold the manifest.txt that the asset build writes.
std::string checkAssetFolder(const std::string& folder);
// Creates the writable folder if needed and checks that a file can be written in it; then removes
// the unfinished snapshot files that runs stopped in the middle of a save left there.
std::string prepareWritableFolder(const std::string& folder);
// Whether a window can open: on a desktop without a display server (neither DISPLAY nor
// WAYLAND_DISPLAY set, and no SDL_VIDEODRIVER chosen) it cannot.
std::string missingDisplay();

}  // namespace app
