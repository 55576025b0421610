#pragma once

#include "engine/backend/sdl/damage_tracker.h"
#include "engine/backend/sdl/turned_fill.h"
#include "engine/core/color.h"

namespace engine {

// Copies of texels with alpha at scale one blended straight alpha onto the frame (32-bit, with
// or without alpha) by our own code, giving
// the pixels SDL 2's software blitters give (its two ways of blending: with and without a
// tint or an opacity of the copy's own), a few times faster: four pixels at once, and a large
// copy's rows shared between two threads. The frame's alpha is left as it is (always opaque).
struct BlendCopy {
  TexelPlane source;  // with alpha: SDL blends a faded copy of an image without it otherwise
  int sourceX = 0;    // the texels copied, from the image's top-left
  int sourceY = 0;
  int width = 0;
  int height = 0;
  int toX = 0;  // where the first lands on the frame
  int toY = 0;
  Color4B tint{255, 255, 255, 255};
};

// Blends `copy` into `target`, inside `clip`.
void blendCopy(const PixelPlane& target, const BlendCopy& copy, const PixelBox& clip);

}  // namespace engine
