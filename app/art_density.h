#pragma once

#include "engine/core/geometry.h"

namespace app {

// Device pixels one design point covers on a drawing area of `visible` points drawn at
// `pixelsPerPoint` device pixels a point: the design's fitted scale times the pixel ratio.
float designPointPixels(engine::Size visible, float pixelsPerPoint);

// The finest pixel ratio worth drawing a drawing area of `visible` points at with art of
// `density`: where a design point covers `density` pixels. Drawing finer fills pixels the art
// cannot.
float finestPixelRatio(engine::Size visible, int density);

// Chooses the art density for the screen (see engine/texture_density.h), sets it on the
// director's texture cache, and says so in a debug line (shown with --verbose).
int chooseArtDensity(engine::Size visible, float pixelsPerPoint);

}  // namespace app
