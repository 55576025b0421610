#pragma once

#include "app/options.h"

namespace app {

// Runs the game as the options say; returns the program's exit code (2 for a bad script).
int runGame(const Options& options);

}  // namespace app
