#pragma once

#include <optional>

#include "engine/backend/sdl/letterbox.h"
#include "engine/renderer.h"

namespace engine {

// An unrotated quad as a pixel rectangle and a texture rectangle: what a plain blit can draw.
struct AlignedQuad {
  // Destination in output pixels, y down; empty when the quad covers no pixel centre.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // The part of the texture shown, as fractions (v from the image's top).
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 1.0f;
  float vMax = 1.0f;
  // The texture runs right-to-left or bottom-to-top across the destination.
  bool flipX = false;
  bool flipY = false;
};

// Returns the blit form of `quad` placed through `box` when its corners make an axis-aligned
// rectangle, its texture coordinates do too, and its four colours agree; nothing when the
// quad is turned, skewed or shaded (those go through triangles).
std::optional<AlignedQuad> alignQuad(const Quad& quad, const Letterbox& box);

}  // namespace engine
