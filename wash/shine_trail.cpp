/*
 * Leaves fading glints behind a moving point, drawing them from a fixed pool of sprites. build has
 * to run first, since follow does nothing while the pool is empty. follow decides when the point
 * has gone far enough, and leaveGlint restarts the pool's next sprite there.
 */
#include "wash/shine_trail.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"

namespace wash {
namespace {
constexpr std::uint8_t kGlintOpacity = 235;
constexpr float kGlintGrowth = 1.6f;  // times the screen scale the glint reaches as it fades
// Where the glints wait unseen.
constexpr float kGlintParkX = 15000;
constexpr float kGlintParkY = 12000;
}  // namespace

void ShineTrail::build(shell::DesignLayer& layer, int z) {
  glints_.clear();
  for (int i = 0; i < kShineTrailGlints; ++i) {
    engine::Sprite* glint = layer.place(kShineTrailImage, kGlintParkX, kGlintParkY, shell::ScaleKind::Screen, z, 0);
    glint->setBlendMode(engine::BlendMode::Additive);
    glint->setVisible(false);
    glints_.push_back(glint);
  }
}

void ShineTrail::follow(const shell::DesignLayer& layer, engine::Vec2 at) {
  if (glints_.empty()) return;
  if (!last_) {
    last_ = at;
    leaveGlint(layer, at);
    return;
  }
  // Spacing in points of the layer, which are design units times the scale.
  const float spacing = kShineTrailSpacing * layer.meanScale();
  // last_ moves only when a glint is left, so short moves add up: at a mean scale of 2 the spacing
  // is 68 points, and two 40-point moves in a line leave one glint, on the second.
  const engine::Vec2 step = at - *last_;
  if (std::hypot(step.x, step.y) < spacing) return;
  last_ = at;
  leaveGlint(layer, at);
}

void ShineTrail::leaveGlint(const shell::DesignLayer& layer, engine::Vec2 at) {
  engine::Sprite* glint = glints_[next_];
  next_ = (next_ + 1) % glints_.size();
  // A reused glint may still be fading, and its old sequence would go on to hide it in its new
  // place.
  glint->stopAllActions();
  glint->setPosition(at);
  layer.applyScale(*glint, shell::ScaleKind::Screen);
  glint->setOpacity(kGlintOpacity);
  glint->setVisible(true);
  glint->setRotation(static_cast<float>(next_ * 37 % 90));
  glint->runAction(engine::sequence(
      engine::spawn(
          engine::fadeOut(kShineTrailSeconds),
          engine::scaleTo(kShineTrailSeconds, kGlintGrowth * layer.SCALE_RATIO_X, kGlintGrowth * layer.SCALE_RATIO_Y)),
      engine::hide()));
}

}  // namespace wash
