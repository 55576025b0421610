#pragma once

// A designer's fire: about 800 live additive particles of 20 to 255 pixels, turning as they
// rise from a wide source, all of one soft texture. Heavier than anything the game's own
// emitters draw, and the kind of effect a designer may well make.
#include <memory>

#include "bench/support/scene_run.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"

namespace bench_support {

inline engine::ParticleDescription fireDescription() {
  engine::ParticleDescription d;
  d.type = engine::EmitterType::Gravity;
  d.maxParticles = 800;
  d.lifespan = 1.2f;
  d.lifespanVariance = 0.2f;
  d.angle = 90.0f;
  d.angleVariance = 20.0f;
  d.sourcePositionVariance = {160.0f, 20.0f};
  d.speed = 160.0f;
  d.speedVariance = 60.0f;
  d.gravity = {0.0f, 40.0f};
  d.startColor = {1.0f, 0.55f, 0.15f, 0.8f};
  d.startColorVariance = {0.0f, 0.1f, 0.1f, 0.1f};
  d.finishColor = {1.0f, 0.15f, 0.0f, 0.0f};
  d.startSize = 137.5f;
  d.startSizeVariance = 117.5f;  // 20 .. 255
  d.finishSize = 60.0f;
  d.finishSizeVariance = 40.0f;
  d.rotationStart = 0.0f;
  d.rotationStartVariance = 180.0f;
  d.rotationEnd = 0.0f;
  d.rotationEndVariance = 180.0f;
  d.blend = engine::BlendMode::Additive;
  d.texturePath = "particle_mist.png";
  return d;
}

inline std::unique_ptr<engine::Scene> createFire() {
  auto scene = std::make_unique<engine::Scene>();
  std::unique_ptr<engine::ParticleEmitter> fire = engine::ParticleEmitter::create(fireDescription());
  fire->setPosition(kWidth * 0.5f, kHeight * 0.2f);
  scene->addChild(std::move(fire));
  return scene;
}

}  // namespace bench_support
