#pragma once

#include <string>

#include "app/game_platform.h"
#include "app/options.h"

namespace app {

// The page's canvas as the running game's platform (engine::TouchScreenPlatform), with the
// browser's host (registerBrowserHost): each file the game writes is saved to the page's
// storage. The page's own script (web/glimmora-page.js) reaches it through the functions below.
OpenedPlatform openBrowserPage(const Options& options, std::string* error);
// The page as the program's platform (openBrowserPage), with the folders of the page's file
// system as its own: the packed assets and the writable folder kept in the page's storage (the
// page's script names the same two).
ProgramPlatform browserProgram();

}  // namespace app

// Called by the page's script; they do nothing before the page is open.
extern "C" {
// The device is held upright or the page is hidden (1), or neither any more (0).
void glimmora_set_waiting(int waiting);
// The browser's back button.
void glimmora_back();
// The browser took the touch with this identifier away (touchcancel).
void glimmora_touch_cancelled(long finger);
}
