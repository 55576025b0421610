#pragma once

#include <cstdio>
#include <string>

namespace app {

// Loads every image (.png, .jpg, .jpeg), sound (.mp3, .wav, .ogg) and particle file (.plist)
// under `folder` as the game would, with the game's limits, and writes one line per file to
// `out`, "<file>: ok" or "<file>: refused: <reason>", in name order, then a summary line.
// A particle file is ok when its texture loads too. Other files are counted, not checked.
// Returns the exit code: 1 when any file is refused, else 0; 2 (after one line on stderr) when
// `folder` is not a folder that can be read.
int checkAssets(const std::string& folder, std::FILE* out);

}  // namespace app
