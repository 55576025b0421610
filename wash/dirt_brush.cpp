/*
 * Erases a tool's stroke from a layer's mask, with both ends and the radius scaled from design to
 * world units.
 */
#include "wash/dirt_brush.h"

#include "engine/scene/masked_sprite.h"
#include "shell/design_layer.h"

namespace wash {

void brushAway(const shell::DesignLayer& wash, engine::MaskedSprite& layer, int k, const ProbePath::Stroke& stroke) {
  // The range test must come first: it keeps k inside the radius table.
  if (k < 1 || k > kToolCount || kBrushRadius[static_cast<std::size_t>(k)] <= 0.0f) return;
  const float radius = kBrushRadius[static_cast<std::size_t>(k)] * wash.meanScale();
  layer.eraseAlong(wash.convertToWorldSpace(stroke.from), wash.convertToWorldSpace(stroke.to), radius);
}

}  // namespace wash
