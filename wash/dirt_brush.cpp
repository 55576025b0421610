/*
 * Wipes one stroke of a tool's round brush out of a dirt layer, working in world space.
 */
#include "wash/dirt_brush.h"

#include "engine/scene/masked_sprite.h"
#include "shell/design_layer.h"

namespace wash {

void brushAway(const shell::DesignLayer& wash, engine::MaskedSprite& layer, int k, const ProbePath::Stroke& stroke) {
  // The range test must come first, as it guards the kTools lookup; a zero radius means the tool
  // clears nothing.
  if (k < 1 || k > kToolCount || kTools[static_cast<std::size_t>(k)].brushRadius <= 0.0f) return;
  const float radius = kTools[static_cast<std::size_t>(k)].brushRadius * wash.meanScale();
  layer.eraseAlong(wash.convertToWorldSpace(stroke.from), wash.convertToWorldSpace(stroke.to), radius);
}

}  // namespace wash
