// Tests run without a display or a sound card: SDL's dummy drivers stand in, unless the
// person running the tests asks for real ones. They must be named before any test starts SDL.
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
