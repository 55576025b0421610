// libFuzzer target: any bytes, loaded as the game loads an effect: the checks of kind, size and
// length, then SDL_mixer's decoders (MP3, WAV, OGG and the rest it has) on SDL's dummy audio
// device. Beyond crashes, sanitizer reports, hangs and runaway memory, a fault is:
//   - a length read from the headers that is not a finite number of seconds at or above 0;
//   - a sound let through to the decoder past the size cap or the length cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/core/log.h"
#include "engine/sound_file.h"
#include "fuzz_scratch.h"

namespace {

std::unique_ptr<engine::SdlAudioBackend> gMixer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogEcho(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  gMixer = engine::SdlAudioBackend::openForDecoding(&error);
  if (!gMixer) std::abort();
  fuzz::makeScratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<double> seconds = engine::soundSeconds(data, size);
  if (seconds && (!std::isfinite(*seconds) || *seconds < 0.0)) std::abort();
  const std::string file = fuzz::writeInput("effect.mp3", data, size).string();
  std::string error;
  const auto bytes = engine::readSoundFile(file, engine::kMaxEffectBytes, engine::kMaxEffectSeconds, &error);
  if (bytes && (bytes->size() > engine::kMaxEffectBytes || (seconds && *seconds > engine::kMaxEffectSeconds))) {
    std::abort();
  }
  // The decoders, through the same checks, as the game and --check-assets reach them.
  gMixer->checkSoundFile(file);
  return 0;
}
