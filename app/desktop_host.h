#pragma once

namespace app {

// Registers the desktop's stand-ins for the phone host's methods: the ad calls and the share
// write a log line, the exit ends the program cleanly.
void registerDesktopHost();

}  // namespace app
