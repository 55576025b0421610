// libFuzzer target: any bytes, read as a particle description file the way the game reads one,
// then an emitter of whatever loads, stepped and drawn for a few frames on the real software
// renderer at 1024 x 768. A crash, a sanitizer report, a hang (an update that never ends),
// runaway memory, or a frame whose quads cover more pixels than the emitter's bound allows
// (kMaxParticleScreensPerFrame screens, and a screen's worth for the particle that crosses it)
// is a fault: a file of many huge particles would stall the game.
//
// The game's image codec is installed, so embedded textures are inflated and decoded as in the
// game. Named textures resolve in the scratch folder the input is written to; the folder given
// by GLIMMORA_FUZZ_TEXTURES (tools/fuzz.sh fills one with the game's particle images) is copied
// there first, so named textures decode real files.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <cstdlib>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "fuzz_scratch.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 4;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

engine::SdlRenderer* gRenderer = nullptr;

// Steps one frame and checks what it asked the renderer to fill.
void stepWithinBound() {
  engine::Director::instance().step(kFrame);
  const long long screen = static_cast<long long>(kWidth) * kHeight;
  const auto bound = static_cast<long long>(engine::kMaxParticleScreensPerFrame + 1.0f) * screen;
  if (gRenderer->lastFrameCounts().coveredPixels > bound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every refused input logs one error line; millions of them would drown the fuzzer's report.
  engine::setLogEcho(false);
  engine::Director& director = engine::Director::instance();
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  std::string error;
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createHeadless(kWidth, kHeight, &error);
  if (!renderer) std::abort();
  gRenderer = renderer.get();
  director.setRenderer(std::move(renderer));
  director.setVisibleSize({kWidth, kHeight});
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
  for (int frame = 0; frame < kFrames; ++frame) stepWithinBound();
  // A stop and a fresh start, as the game does when a tool is put down and picked up again.
  emitter->stopSystem();
  stepWithinBound();
  emitter->resetSystem();
  stepWithinBound();

  // Nothing carries over to the next input: an embedded texture must be decoded again, and
  // names the fuzzer makes up must not pile up in the cache.
  director.reset();
  director.textureCache().clear();
  return 0;
}
