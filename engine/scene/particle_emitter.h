#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_description.h"

namespace engine {

class Texture;

// Most an emitter draws in one frame, in screens' worth of area (the visible size): the
// particles past it are left out of that frame, so no description can make a frame cost more
// than a few full-screen fills, however many and however large its particles. The game's own
// effects cover under one screen at their fullest.
inline constexpr float kMaxParticleScreensPerFrame = 4.0f;

// Emits and draws the particles of a description. The node's position is the source. Particles
// live in world space once born: moving the emitter leaves them where they are. The emitter's
// world scale (its own times its parents', per axis) scales the sizes, speeds, accelerations
// and offsets of the particles born while it holds; angles are screen angles whatever the
// rotation of the emitter or its parents. Quads take the node's tint and opacity on top of the
// particle colour.
class ParticleEmitter : public Node {
 public:
  // A live particle as it stands after the last update, in world points.
  struct ParticleState {
    Vec2 position;
    Size size;         // quad width and height, scale applied
    float rotation;    // degrees, clockwise
    Color4F color;     // 0..1, before the node's tint and opacity
    float age;         // seconds since birth
    float lifespan;    // seconds this particle lives
  };

  // The emitter of a description file (asset name or path, resolved through
  // FileUtils::fullPathForFilename). Never null: a bad file gives an emitter that draws nothing.
  static std::unique_ptr<ParticleEmitter> create(const std::string& file);
  // The emitter of a description built in code; one that checkParticleDescription refuses is
  // logged and draws nothing.
  static std::unique_ptr<ParticleEmitter> create(const ParticleDescription& description);

  const char* className() const override { return "ParticleEmitter"; }

  // Number of live particles.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Live particles the last draw left out to keep within kMaxParticleScreensPerFrame.
  int particlesLeftOutLastDraw() const { return leftOutLastDraw_; }
  // The live particle at `index` (0 .. particleCount() - 1); order changes as particles die.
  ParticleState particle(int index) const;
  // True while still emitting: not stopped, and a finite duration not yet run out.
  bool isActive() const { return active_; }
  // True when a usable description was loaded.
  bool isValid() const { return valid_; }
  // The description in use; default-valued when invalid.
  const ParticleDescription& description() const { return description_; }

  // Stops emitting; live particles play out.
  void stopSystem();
  // Kills every particle and starts emitting again from time 0.
  void resetSystem();
  // A finished emitter (stopped by its duration or stopSystem, last particle gone) removes itself
  // from its parent when true (default false; the game keeps them).
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
  // Colours for the particles born from now on: each takes one of `hues` at random, from birth
  // to death, with the description's start and finish alpha (and their variance); the
  // description's colours and colour variance no longer apply. Empty (the default) gives the
  // description's colours back. Picking whole colours keeps them as bright as they are given,
  // where a variance per channel mixes in greys and browns.
  void setColourChoices(std::vector<Color3B> hues) { colourChoices_ = std::move(hues); }
  // Restarts the random sequence; equal seeds replay the same particles. The default seed is fixed.
  void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

  // Ages, moves and emits particles; scheduled every frame at creation via scheduleUpdate().
  void update(float dt) override;

 protected:
  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  // Start and end values are kept, not per-second steps, so a particle's look at any age is
  // exact and costs nothing to update.
  struct Particle {
    Vec2 origin;  // world point of the source at birth; radial and radius motion centre on it
    Vec2 scale;   // the emitter's world scale at birth
    Vec2 offset;  // from origin, in description points (before scale)
    Vec2 velocity;  // gravity mode, description points / s
    float radialAcceleration;
    float tangentialAcceleration;
    float angle;  // radius mode: degrees at birth
    float degreesPerSecond;
    float radiusStart;
    float radiusEnd;
    Color4F colorStart;
    Color4F colorEnd;
    float sizeStart;
    float sizeEnd;
    float rotationStart;
    float rotationEnd;
    float age;
    float lifespan;
  };

  void setDescription(const ParticleDescription& description);
  // A uniform number in [-1, 1), computed the same way on every platform.
  float randomMinus1To1();
  void emit(Vec2 source, Vec2 scale, float age);
  // Ages `p` by `dt` seconds and moves it; returns false when it has died.
  bool advance(Particle& p, float dt) const;
  // Moves `p` over the last `dt` seconds of its life, which p.age already includes.
  void move(Particle& p, float dt) const;
  // How far through its life `p` is, 0..1.
  static float lifeFraction(const Particle& p);
  static ParticleState stateOf(const Particle& p);

  ParticleDescription description_;
  bool valid_ = false;
  bool active_ = false;
  bool autoRemoveOnFinish_ = false;
  int leftOutLastDraw_ = 0;
  bool warnedOverBudget_ = false;
  double elapsed_ = 0.0;       // seconds of emission so far
  double emitCounter_ = 0.0;   // seconds of emission not yet turned into particles
  std::vector<Particle> particles_;
  std::vector<Color3B> colourChoices_;
  std::shared_ptr<Texture> texture_;
  std::mt19937 random_;
};

}  // namespace engine
