#pragma once

#include <functional>
#include <string>

namespace app {

// Puts a text on the desktop's clipboard; returns false when there is none.
using Clipboard = std::function<bool(const std::string& text)>;

// Registers the desktop's stand-ins for the phone host's methods: the ad calls write a log
// line, the share prints one line with the full path of the photo on stdout (and puts that
// path on `clipboard` when given and one exists), the exit ends the program cleanly.
void registerDesktopHost(Clipboard clipboard = {});

}  // namespace app
