/*
 * Fits the design into a drawing area by the smaller of the two axis ratios, then turns that scale
 * into device pixels, an art density or, the other way round, the pixel ratio at which a density
 * is used up.
 */
#include "app/art_density.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/texture_density.h"
#include "shell/design_space.h"

namespace app {

float designPointPixels(engine::Size visible, float pixelsPerPoint) {
  const float fitted = std::min(visible.width / shell::kDesignWidth, visible.height / shell::kDesignHeight);
  // Clamped so that a negative size or ratio gives 0.
  return std::max(fitted, 0.0f) * std::max(pixelsPerPoint, 0.0f);
}

float finestPixelRatio(engine::Size visible, int density) {
  const float fitted = designPointPixels(visible, 1.0f);
  // With 0.8 points to a design point, density 2 gives 2.5. An empty area returns 1 instead of
  // dividing by zero.
  return fitted > 0.0f ? static_cast<float>(density) / fitted : 1.0f;
}

int chooseArtDensity(engine::Size visible, float pixelsPerPoint) {
  const float covers = designPointPixels(visible, pixelsPerPoint);
  const int density = engine::artDensityFor(covers);
  engine::Director::instance().textureCache().setDensity(density);
  engine::logDebug("render", "art at %dx: a design point covers %.3g pixels (%gx%g points at %.3g pixels each)",
                   density, static_cast<double>(covers), static_cast<double>(visible.width),
                   static_cast<double>(visible.height), static_cast<double>(pixelsPerPoint));
  return density;
}

}  // namespace app
