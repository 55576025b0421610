#pragma once

#include "app/options.h"

namespace app {

// Runs the game as the options say on the desktop, pacing its frames (see RunningGame);
// returns the program's exit code: 0, 2 for a bad script or a missing or unbuilt asset folder
// (nothing runs), 1 when rendering cannot start or when a screenshot asked for could not be
// written or was never reached (after the whole run). With --check-assets it checks the
// folder instead (see checkAssets) and returns its exit code.
int runGame(const Options& options);

}  // namespace app
