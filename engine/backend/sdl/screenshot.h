#pragma once

#include <string>

#include "engine/atomic_file.h"

namespace engine {

class SdlRenderer;

// Writes the last frame `renderer` drew as a PNG at `path` (`link`: whether a link there is
// followed), for a platform whose renderer it is (null once the Director no longer draws
// through it); false, after one logged error naming the file and the reason, when it cannot.
bool saveFrameScreenshot(SdlRenderer* renderer, const std::string& path, FinalLink link = FinalLink::Follow);

}  // namespace engine
