// The wall around SDL: this program is built from the engine core and its null backend alone,
// with their include paths and nothing else. That it compiles, links and runs a scene proves
// that the core needs no SDL header and no SDL library; the core itself brings no renderer to
// install, yet steps and draws before one is installed.
#if __has_include(<SDL.h>) || __has_include(<SDL_image.h>) || __has_include(<SDL_mixer.h>)
#error "SDL is on the engine core's include path"
#endif

#include <cstdio>
#include <memory>
#include <string>

#include "engine/action/actions.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/null/recording_audio.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "core without SDL: %s\n", what);
  ++failures;
}

}  // namespace

int main() {
  engine::setLogEcho(false);
  engine::Director& director = engine::Director::instance();
  check(director.imageCodec() == nullptr, "the core brings no image codec of its own");
  director.audio().setBackend(std::make_unique<engine::RecordingAudioBackend>());
  check(dynamic_cast<engine::NullRenderer*>(&director.renderer()) == nullptr,
        "the core installs no backend's renderer");
  check(engine::RenderTarget::create(8, 4) == nullptr, "nothing to draw on before a renderer is installed");
  director.step(1.0 / 60.0);
  director.setRenderer(std::make_unique<engine::NullRenderer>());

  std::string error;
  check(!engine::decodeImageFile("anything.png", &error), "decoding without a codec fails");
  check(error == "no image codec is installed", "and says why");

  auto scene = std::make_unique<engine::Scene>();
  // Without a codec every image is the placeholder; the game still runs.
  engine::Sprite* sprite = scene->addChild(engine::Sprite::create("car.png"));
  check(sprite->texture() != nullptr && sprite->texture()->isPlaceholder(), "a missing image shows the placeholder");
  sprite->setPosition(0, 0);
  sprite->runAction(engine::moveTo(1.0, {120, 60}));
  sprite->runAction(engine::sequence(engine::delayTime(0.5), engine::fadeTo(0.5, 100)));

  engine::ParticleDescription burst;
  burst.maxParticles = 20;
  burst.duration = 0.2f;
  burst.lifespan = 0.3f;
  burst.startSize = 4.0f;
  auto emitter = engine::ParticleEmitter::create(burst);
  emitter->setAutoRemoveOnFinish(true);
  const engine::NodeHandle<engine::ParticleEmitter> handle(scene->addChild(std::move(emitter)));

  int ticks = 0;
  scene->schedule("tick", [&ticks](float) { ++ticks; }, 0.25f);
  director.runWithScene(std::move(scene));
  director.audio().playEffect("tapbutton.mp3");

  for (int frame = 0; frame < 60; ++frame) director.step(1.0 / 60.0);

  check(sprite->position() == engine::Vec2(120, 60), "a move lands on its target");
  check(sprite->opacity() == 100, "a fade ends on its opacity");
  check(ticks == 4, "a timer every 0.25 s ticks four times a second");
  check(!handle, "a burst that removed itself reads as gone");
  const auto* recorder = dynamic_cast<const engine::RecordingAudioBackend*>(&director.audio().backend());
  check(recorder != nullptr && recorder->calls().size() == 1 && recorder->calls()[0].file == "tapbutton.mp3",
        "the null backend records the effect");

  std::unique_ptr<engine::RenderTarget> target = engine::RenderTarget::create(8, 4);
  check(target != nullptr && target->readPixels().has_value(), "the null renderer makes render targets");

  target.reset();
  director.reset();
  director.textureCache().clear();
  if (failures == 0) std::puts("core without SDL: ok");
  return failures == 0 ? 0 : 1;
}
