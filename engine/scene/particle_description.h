#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/renderer.h"

namespace engine {

// Largest particle pool an emitter keeps; a description asking for more is capped to it.
inline constexpr int kMaxParticlePool = 10000;
// Largest embedded texture, once inflated, that a description may carry (16 MiB).
inline constexpr std::size_t kMaxEmbeddedTextureBytes = 16u * 1024u * 1024u;

// How particles move: under gravity and accelerations, or around the source on a shrinking circle.
enum class EmitterType {
  Gravity,  // emitterType 0
  Radius,   // emitterType 1
};

// A particle effect as a description file gives it. Each value with a variance is drawn per
// particle as value + variance * uniform(-1, 1). Lengths in points, angles in degrees
// (0 = right, 90 = up), times in seconds, colours 0..1.
struct ParticleDescription {
  EmitterType type = EmitterType::Gravity;
  int maxParticles = 0;   // pool size, at most kMaxParticlePool
  float duration = -1.0f;  // seconds of emission; negative = forever
  // Lives are drawn like any value but never below 0; a life shorter than a frame still shows
  // for the frame of its birth. A lifespan of 0 is only usable with a variance.
  float lifespan = 0.0f;
  float lifespanVariance = 0.0f;
  float angle = 0.0f;
  float angleVariance = 0.0f;
  Vec2 sourcePositionVariance;  // gravity mode: birth offset from the source, per axis

  // Gravity mode.
  float speed = 0.0f;
  float speedVariance = 0.0f;
  Vec2 gravity;  // points / s^2
  float radialAcceleration = 0.0f;  // positive pushes away from the birth point
  float radialAccelVariance = 0.0f;
  float tangentialAcceleration = 0.0f;  // positive turns counter-clockwise
  float tangentialAccelVariance = 0.0f;

  // Radius mode.
  float maxRadius = 0.0f;  // where particles start
  float maxRadiusVariance = 0.0f;
  float minRadius = 0.0f;  // where they end, at the end of their life
  float minRadiusVariance = 0.0f;
  float rotatePerSecond = 0.0f;  // degrees, counter-clockwise
  float rotatePerSecondVariance = 0.0f;

  Color4F startColor;
  Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
  Color4F finishColor;
  Color4F finishColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
  float startSize = 0.0f;
  float startSizeVariance = 0.0f;
  float finishSize = -1.0f;  // -1 = each particle keeps its start size
  float finishSizeVariance = 0.0f;
  float rotationStart = 0.0f;  // degrees, clockwise like node rotation
  float rotationStartVariance = 0.0f;
  float rotationEnd = 0.0f;
  float rotationEndVariance = 0.0f;

  BlendMode blend = BlendMode::Alpha;
  // The texture's full path, or the texture cache key of an embedded image; load it through
  // TextureCache::load either way. "" (only in code) draws plain quads of the particle colour.
  std::string texturePath;
  // The file this came from ("" when built in code), for log lines.
  std::string sourceFile;

  // Particles born per second: the pool refilled once per lifespan; infinite for a lifespan of
  // 0 (every free place refilled each frame). One frame never births more than the pool holds.
  float emissionRate() const {
    return lifespan > 0.0f ? static_cast<float>(maxParticles) / lifespan : std::numeric_limits<float>::infinity();
  }
};

// Returns "" when an emitter can run `description`, else what is wrong with it.
std::string checkParticleDescription(const ParticleDescription& description);

// Loads a description; on any fault returns nothing, sets *error (if given) and logs one error
// line. `path` is a file path or an asset name. A missing duration means forever. A maxParticles
// above kMaxParticlePool is capped to it, with a warning. A blend pair of GL factors that no
// BlendMode draws exactly is drawn additive when its destination factor is GL_ONE, else alpha,
// with a warning. An embedded texture is decoded and added to the texture cache here; so is a
// named texture file when an embedded copy is there too, which stands in (with a warning) when
// the file cannot be decoded.
std::optional<ParticleDescription> loadParticleDescription(const std::string& path, std::string* error);

}  // namespace engine
