// Tests run without a display or a sound card: SDL's dummy drivers stand in, unless the
// person running the tests asks for real ones. Images are read and written through SDL2_image,
// as in the desktop program.
#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/director.h"

namespace {
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  return true;
}();
}  // namespace
