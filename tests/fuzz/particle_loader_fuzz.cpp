// libFuzzer target: any bytes, read as a particle description file the way the game reads one,
// then an emitter of whatever loads, stepped and drawn for a few frames on the null renderer.
// A crash, a sanitizer report, a hang (an update that never ends) or runaway memory is a fault.
//
// Not the SDL renderer: its software path blits a textured, straight quad through a scratch
// surface the size of the whole quad, unclipped (a 288888-point particle asks for 315 GB, a
// pool of merely big ones costs seconds a frame). That is for the renderer to mend; here it
// would bury the loader's own faults. The emitter still builds and hands over every quad.
//
// The game's image codec is installed, so embedded textures are inflated and decoded as in the
// game. Named textures resolve in the scratch folder the input is written to; the folder given
// by GLIMMORA_FUZZ_TEXTURES (tools/fuzz.sh fills one with the game's particle images) is copied
// there first, so named textures decode real files.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "fuzz_scratch.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every refused input logs one error line; millions of them would drown the fuzzer's report.
  engine::setLogEcho(false);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  fuzz::makeScratch("GLIMMORA_FUZZ_TEXTURES");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = fuzz::writeInput("effect.plist", data, size).string();

  engine::Director& director = engine::Director::instance();
  auto scene = std::make_unique<engine::Scene>();
  engine::ParticleEmitter* emitter = scene->addChild(engine::ParticleEmitter::create(file));
  emitter->setPosition(512.0f, 384.0f);
  director.runWithScene(std::move(scene));
  for (int frame = 0; frame < kFrames; ++frame) director.step(kFrame);
  // A stop and a fresh start, as the game does when a tool is put down and picked up again.
  emitter->stopSystem();
  director.step(kFrame);
  emitter->resetSystem();
  director.step(kFrame);

  // Nothing carries over to the next input: an embedded texture must be decoded again, and
  // names the fuzzer makes up must not pile up in the cache.
  director.reset();
  director.textureCache().clear();
  return 0;
}
