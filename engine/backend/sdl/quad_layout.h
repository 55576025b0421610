#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/backend/sdl/letterbox.h"
#include "engine/image_coverage.h"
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

// The texels a blit of `aligned` copies from a texture of `textureWidth` x `textureHeight`:
// its edges rounded to whole texels, at least one texel each way.
TexelRect blitSource(const AlignedQuad& aligned, int textureWidth, int textureHeight);

// A rectangle at any angle as SDL_RenderCopyEx draws it: the source texels fill the
// destination rectangle, mirrored inside it when `flipX`, and the whole turns about `centre`.
struct TurnedQuad {
  // Destination before the turn, in output pixels (y down).
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  double degrees = 0.0;  // clockwise on screen, 0 <= degrees < 360
  bool flipX = false;
  // The point the turn keeps in place, in pixels from the destination's top-left. Not always
  // its middle: it also carries the part of a pixel by which the whole destination is off.
  float centreX = 0.0f;
  float centreY = 0.0f;
  // Source rectangle in texels, from the image's top-left.
  int sourceX = 0;
  int sourceY = 0;
  int sourceWidth = 0;
  int sourceHeight = 0;
};

// Returns the copy form of `quad` placed through `box`, for a texture of `textureWidth` x
// `textureHeight` texels, when its corners make a rectangle at any angle (any scale along its
// own edges, mirrored or not), its texture rectangle runs along those edges and starts and ends
// on whole texels, its four colours agree, and it is at least a pixel on each side. Nothing for
// a sheared, shaded or finely cropped quad: what a copy cannot draw goes through triangles.
std::optional<TurnedQuad> turnQuad(const Quad& quad, const Letterbox& box, int textureWidth, int textureHeight);

// What trimQuad did.
enum class Trim { Whole, Cut, Nothing };
// Cuts `quad` down to the part that shows `keep` of its texture, when the quad is a
// parallelogram (as every transformed rectangle is) whose texture rectangle runs along its edges:
// Cut (and `quad` changed), Whole when it shows nothing outside `keep` or has another shape,
// Nothing when it shows none of `keep`.
Trim trimQuad(Quad& quad, const TexRect& keep);

// Cuts `quad` into the parts that show each of `pieces` (disjoint rectangles of its texture),
// appending them to `parts` (none when it shows no piece). False, and `parts` untouched, when
// the quad has a shape trimQuad cannot cut: then it must be drawn some other way.
bool splitQuad(const Quad& quad, std::span<const TexRect> pieces, std::vector<Quad>& parts);

// True when `aligned` paints every pixel of the picture of `box` (a quad that does, opaque and
// unblended, hides everything drawn before it).
bool coversPicture(const AlignedQuad& aligned, const Letterbox& box);

}  // namespace engine
