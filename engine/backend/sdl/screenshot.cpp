/*
 * Reads a frame back from the renderer and encodes it to a PNG file, stopping at the first step
 * that fails.
 */
#include "engine/backend/sdl/screenshot.h"

#include <optional>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"

namespace engine {

bool saveFrameScreenshot(SdlRenderer* renderer, const std::string& path, FinalLink link) {
  if (renderer == nullptr) {
    logError("render", "cannot save screenshot \"%s\": the platform's renderer is no longer installed", path.c_str());
    return false;
  }
  // Empty when the read fails, so it must be tested before the encoder dereferences it.
  const std::optional<Image> frame = renderer->readFrame();
  if (!frame) {
    logError("render", "cannot save screenshot \"%s\": the frame cannot be read", path.c_str());
    return false;
  }
  std::string error;
  // The encoder puts its reason in `error`, which the log line below passes on.
  if (!SdlImageCodec().encodePngFile(*frame, path, &error, link)) {
    logError("render", "cannot save screenshot \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
