#pragma once

// Which texels of an image show: measured once a texture's pixels are known, so that a quad
// of it draws only the parts that show. A pure look at the pixels, so it can be measured on
// any thread (the image prefetch measures beside the decode, off the game's thread).
#include <vector>

#include "engine/image.h"

namespace engine {

// A rectangle of a texture, in fractions of its size (v from the image's top).
struct TexRect {
  float uMin = 0.0f;
  float vMin = 0.0f;
  float uMax = 1.0f;
  float vMax = 1.0f;
};

// Which texels of an image show.
struct ImageCoverage {
  bool opaque = true;  // alpha is 255 in every texel
  // Every texel outside holds alpha 0; two texels of margin keep linear sampling's reach.
  TexRect visible;
  // A few disjoint rectangles inside `visible` outside which every texel is clear too, with the
  // same margin: bands across or down the image, for images that show at both ends and not
  // between (a lamp post at each edge). Just `visible` when bands would save little.
  std::vector<TexRect> pieces;
};
// Measures `image`; an image with no texel showing has an empty `visible` and no pieces.
ImageCoverage measureCoverage(const Image& image);

}  // namespace engine
