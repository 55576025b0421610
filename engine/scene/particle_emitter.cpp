#include "engine/scene/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// No corner of a drawn quad lies farther out than this, in points: a thousand screens away is no
// effect anyone made, and past it the renderer's pixel arithmetic would overflow.
constexpr float kMaxDrawnPoint = 1e6f;

float lerp(float from, float to, float t) { return from + (to - from) * t; }

Color4F lerp(const Color4F& from, const Color4F& to, float t) {
  return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

// How far two transforms may differ and still count as the same (float noise of the parent chain).
bool nearlyEqual(const Affine& x, const Affine& y) {
  constexpr float kLinear = 1e-4f;
  constexpr float kPoints = 1e-2f;
  return std::fabs(x.a - y.a) < kLinear && std::fabs(x.b - y.b) < kLinear && std::fabs(x.c - y.c) < kLinear &&
         std::fabs(x.d - y.d) < kLinear && std::fabs(x.tx - y.tx) < kPoints && std::fabs(x.ty - y.ty) < kPoints;
}

}  // namespace

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
  // The loader has logged the fault of a bad file; the emitter just stays empty.
  const std::optional<ParticleDescription> description = loadParticleDescription(file, nullptr);
  if (!description) return std::make_unique<ParticleEmitter>();
  return create(*description);
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const ParticleDescription& description) {
  auto emitter = std::make_unique<ParticleEmitter>();
  const std::string fault = checkParticleDescription(description);
  if (!fault.empty()) {
    const char* source = description.sourceFile.empty() ? "description built in code" : description.sourceFile.c_str();
    logError("particle", "%s: %s", source, fault.c_str());
    return emitter;
  }
  emitter->setDescription(description);
  emitter->scheduleUpdate();
  return emitter;
}

void ParticleEmitter::setDescription(const ParticleDescription& description) {
  description_ = description;
  valid_ = true;
  active_ = true;
  // The whole pool up front: emitting never allocates.
  particles_.reserve(static_cast<std::size_t>(description_.maxParticles));
  if (!description_.texturePath.empty()) texture_ = Director::instance().textureCache().load(description_.texturePath);
}

ParticleEmitter::ParticleState ParticleEmitter::particle(int index) const { return stateOf(particles_.at(index)); }

void ParticleEmitter::stopSystem() {
  active_ = false;
  emitCounter_ = 0.0;
}

void ParticleEmitter::resetSystem() {
  if (!valid_) return;
  particles_.clear();
  active_ = true;
  elapsed_ = 0.0;
  emitCounter_ = 0.0;
}

float ParticleEmitter::randomMinus1To1() {
  // std::uniform_real_distribution differs between standard libraries; this does not.
  return static_cast<float>(static_cast<double>(random_()) / 2147483648.0 - 1.0);
}

void ParticleEmitter::update(float dt) {
  if (!valid_ || !(dt > 0.0f)) return;
  for (std::size_t i = 0; i < particles_.size();) {
    if (advance(particles_[i], dt)) {
      ++i;
    } else {
      // Order does not matter; swapping in the last keeps removal O(1).
      particles_[i] = particles_.back();
      particles_.pop_back();
    }
  }

  if (active_) {
    const ParticleDescription& d = description_;
    // Only the part of this frame inside the duration emits.
    double emitTime = dt;
    if (d.duration >= 0.0f) emitTime = std::clamp(static_cast<double>(d.duration) - elapsed_, 0.0, emitTime);
    elapsed_ += dt;
    const std::size_t capacity = static_cast<std::size_t>(d.maxParticles);
    // Seconds between births; 0 for a lifespan of 0, which refills every free place at once.
    const double interval = static_cast<double>(d.lifespan) / static_cast<double>(d.maxParticles);
    emitCounter_ += emitTime;
    if (particles_.size() < capacity && emitCounter_ >= interval) {
      // Births owed this frame, counted rather than looped over: a life of 1e-30 s owes more
      // births than a frame could ever run. Past the free places only the youngest are born;
      // the older ones would have died or been pushed out by now.
      const double room = static_cast<double>(capacity - particles_.size());
      const double owed = interval > 0.0 ? std::floor(emitCounter_ / interval) : room;
      if (owed > room) emitCounter_ -= (owed - room) * interval;
      const int births = static_cast<int>(std::min(owed, room));
      const Affine toWorld = nodeToWorldTransform();
      const Vec2 source = toWorld.apply({0.0f, 0.0f});
      const Vec2 scale{std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d)};
      for (int birth = 0; birth < births; ++birth) {
        emitCounter_ = std::max(0.0, emitCounter_ - interval);
        // Born partway through the frame, so a stream comes out evenly spaced, not in clumps per frame.
        emit(source, scale, static_cast<float>(emitCounter_ + (dt - emitTime)));
      }
    }
    // Particles that found the pool full are not owed later.
    if (particles_.size() >= capacity) emitCounter_ = 0.0;
    if (d.duration >= 0.0f && elapsed_ >= d.duration) stopSystem();
  }

  if (!active_ && particles_.empty() && autoRemoveOnFinish_) removeFromParent();
}

void ParticleEmitter::emit(Vec2 source, Vec2 scale, float age) {
  const ParticleDescription& d = description_;
  // Every value is drawn in a fixed order, so a seed replays the same particles.
  auto vary = [this](float value, float variance) { return value + variance * randomMinus1To1(); };
  auto varyColor = [&](const Color4F& value, const Color4F& variance) {
    return Color4F{std::clamp(vary(value.r, variance.r), 0.0f, 1.0f), std::clamp(vary(value.g, variance.g), 0.0f, 1.0f),
                   std::clamp(vary(value.b, variance.b), 0.0f, 1.0f), std::clamp(vary(value.a, variance.a), 0.0f, 1.0f)};
  };

  Particle p{};
  p.origin = source;
  p.scale = scale;
  p.lifespan = std::max(0.0f, vary(d.lifespan, d.lifespanVariance));
  p.colorStart = varyColor(d.startColor, d.startColorVariance);
  p.colorEnd = varyColor(d.finishColor, d.finishColorVariance);
  if (!colourChoices_.empty()) {
    // Only an emitter with choices draws this number: one without replays as it always did.
    const float pick = (randomMinus1To1() + 1.0f) * 0.5f * static_cast<float>(colourChoices_.size());
    const Color3B hue = colourChoices_[std::min(colourChoices_.size() - 1, static_cast<std::size_t>(pick))];
    const Color4F rgb{static_cast<float>(hue.r) / 255.0f, static_cast<float>(hue.g) / 255.0f,
                      static_cast<float>(hue.b) / 255.0f, 1.0f};
    p.colorStart = {rgb.r, rgb.g, rgb.b, p.colorStart.a};
    p.colorEnd = {rgb.r, rgb.g, rgb.b, p.colorEnd.a};
  }
  p.sizeStart = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
  p.sizeEnd = d.finishSize == -1.0f ? p.sizeStart : std::max(0.0f, vary(d.finishSize, d.finishSizeVariance));
  p.rotationStart = vary(d.rotationStart, d.rotationStartVariance);
  p.rotationEnd = vary(d.rotationEnd, d.rotationEndVariance);
  const float angle = vary(d.angle, d.angleVariance);

  if (d.type == EmitterType::Gravity) {
    p.offset = {d.sourcePositionVariance.x * randomMinus1To1(), d.sourcePositionVariance.y * randomMinus1To1()};
    const float speed = vary(d.speed, d.speedVariance);
    p.velocity = Vec2{std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)} * speed;
    p.radialAcceleration = vary(d.radialAcceleration, d.radialAccelVariance);
    p.tangentialAcceleration = vary(d.tangentialAcceleration, d.tangentialAccelVariance);
  } else {
    p.angle = angle;
    p.degreesPerSecond = vary(d.rotatePerSecond, d.rotatePerSecondVariance);
    p.radiusStart = vary(d.maxRadius, d.maxRadiusVariance);
    p.radiusEnd = vary(d.minRadius, d.minRadiusVariance);
    p.offset = Vec2{std::cos(angle * kRadiansPerDegree), std::sin(angle * kRadiansPerDegree)} * p.radiusStart;
  }
  // A life that ends within the frame of its birth still shows for that frame, as it ends; it
  // dies at the next update. So the pool fills and short lives cost no more than long ones.
  const float lived = std::min(age, p.lifespan);
  p.age = lived;
  move(p, lived);
  particles_.push_back(p);
}

bool ParticleEmitter::advance(Particle& p, float dt) const {
  p.age += dt;
  if (p.age >= p.lifespan) return false;
  move(p, dt);
  return true;
}

void ParticleEmitter::move(Particle& p, float dt) const {
  if (description_.type == EmitterType::Gravity) {
    const float distance = p.offset.length();
    const Vec2 radial = distance > 0.0f ? p.offset / distance : Vec2{};
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 acceleration =
        description_.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
    p.velocity += acceleration * dt;
    p.offset += p.velocity * dt;
  } else {
    const float radians = (p.angle + p.degreesPerSecond * p.age) * kRadiansPerDegree;
    const float radius = lerp(p.radiusStart, p.radiusEnd, lifeFraction(p));
    p.offset = Vec2{std::cos(radians), std::sin(radians)} * radius;
  }
}

float ParticleEmitter::lifeFraction(const Particle& p) {
  // A life of 0 has ended the moment it begins.
  return p.lifespan > 0.0f ? std::clamp(p.age / p.lifespan, 0.0f, 1.0f) : 1.0f;
}

ParticleEmitter::ParticleState ParticleEmitter::stateOf(const Particle& p) {
  const float t = lifeFraction(p);
  const float size = std::max(0.0f, lerp(p.sizeStart, p.sizeEnd, t));
  ParticleState state{};
  state.position = p.origin + Vec2{p.offset.x * p.scale.x, p.offset.y * p.scale.y};
  state.size = {size * p.scale.x, size * p.scale.y};
  state.rotation = lerp(p.rotationStart, p.rotationEnd, t);
  state.color = lerp(p.colorStart, p.colorEnd, t);
  state.age = p.age;
  state.lifespan = p.lifespan;
  return state;
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& toWorld) {
  leftOutLastDraw_ = 0;
  if (!valid_ || particles_.empty() || opacity() == 0) return;
  // Particles are kept in world points. A pass that draws the tree through another transform
  // (an off-screen snapshot) carries them through the same change.
  const Affine nodeToWorld = nodeToWorldTransform();
  const bool corrected = !nearlyEqual(toWorld, nodeToWorld);
  const Affine correction = corrected ? toWorld * nodeToWorld.inverted() : Affine::identity();

  const Size visible = Director::instance().visibleSize();
  const Rect screen{0.0f, 0.0f, visible.width, visible.height};
  const TextureHandle handle = texture_ ? texture_->handle() : 0;
  const BlendMode blend = description_.blend;
  const Color3B tint = color();
  const float opacityScale = static_cast<float>(opacity()) / 255.0f;
  // Area drawn so far this frame, in square points of the screen.
  const double budget = static_cast<double>(kMaxParticleScreensPerFrame) * visible.width * visible.height;
  double covered = 0.0;

  for (const Particle& p : particles_) {
    const ParticleState s = stateOf(p);
    const float alpha = s.color.a * opacityScale;
    if (alpha <= 0.0f || s.size.width <= 0.0f || s.size.height <= 0.0f) continue;
    // Premultiplied textures want the vertex colour premultiplied too, so fading dims the colour.
    const float colorScale = blend == BlendMode::Premultiplied ? alpha : 1.0f;
    const Color4B vertexColor{toByte(s.color.r * colorScale * static_cast<float>(tint.r) / 255.0f),
                              toByte(s.color.g * colorScale * static_cast<float>(tint.g) / 255.0f),
                              toByte(s.color.b * colorScale * static_cast<float>(tint.b) / 255.0f), toByte(alpha)};

    const float halfWidth = s.size.width * 0.5f;
    const float halfHeight = s.size.height * 0.5f;
    // Clockwise turn with y up: x' = x cos + y sin, y' = -x sin + y cos.
    float cosine = 1.0f;
    float sine = 0.0f;
    if (s.rotation != 0.0f) {
      cosine = std::cos(s.rotation * kRadiansPerDegree);
      sine = std::sin(s.rotation * kRadiansPerDegree);
    }
    auto corner = [&](float x, float y) {
      Vec2 point{s.position.x + x * cosine + y * sine, s.position.y - x * sine + y * cosine};
      return corrected ? correction.apply(point) : point;
    };
    Quad quad;
    quad.corners[0] = {corner(-halfWidth, -halfHeight), vertexColor, 0.0f, 1.0f};
    quad.corners[1] = {corner(halfWidth, -halfHeight), vertexColor, 1.0f, 1.0f};
    quad.corners[2] = {corner(halfWidth, halfHeight), vertexColor, 1.0f, 0.0f};
    quad.corners[3] = {corner(-halfWidth, halfHeight), vertexColor, 0.0f, 0.0f};

    // Particles grown or flung out of all proportion (or to infinity) by a file's values.
    const bool sane = std::all_of(std::begin(quad.corners), std::end(quad.corners), [](const Vertex& v) {
      return std::fabs(v.position.x) < kMaxDrawnPoint && std::fabs(v.position.y) < kMaxDrawnPoint;
    });
    if (!sane) continue;
    float minX = quad.corners[0].position.x, maxX = minX;
    float minY = quad.corners[0].position.y, maxY = minY;
    for (const Vertex& v : quad.corners) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y);
      maxY = std::max(maxY, v.position.y);
    }
    if (!Rect{minX, minY, maxX - minX, maxY - minY}.intersectsRect(screen)) continue;
    const double shown = (std::clamp(maxX, 0.0f, visible.width) - std::clamp(minX, 0.0f, visible.width)) *
                         static_cast<double>(std::clamp(maxY, 0.0f, visible.height) - std::clamp(minY, 0.0f, visible.height));
    if (covered + shown > budget) {
      ++leftOutLastDraw_;
      continue;
    }
    covered += shown;
    renderer.drawQuad(quad, handle, blend);
  }
  if (leftOutLastDraw_ > 0 && !warnedOverBudget_) {
    warnedOverBudget_ = true;
    logWarning("particle", "%s: the particles cover over %.0f screens a frame; %d are left out of it",
               description_.sourceFile.empty() ? "an effect built in code" : description_.sourceFile.c_str(),
               static_cast<double>(kMaxParticleScreensPerFrame), leftOutLastDraw_);
  }
}

}  // namespace engine
