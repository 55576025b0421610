#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/damage_tracker.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/renderer.h"

namespace engine {

// 32-bit pixels with red, green and blue in bits 16..23, 8..15 and 0..7 (ARGB8888, RGB888).
struct PixelPlane {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
};

// The texels a quad shows: 32-bit texels laid out as PixelPlane's, alpha in bits 24..31 when
// `hasAlpha` (else every texel is opaque).
struct TexelPlane {
  const std::uint32_t* texels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  bool hasAlpha = true;
};

// Turned quads (particles, mostly) filled by our own code straight into the frame's pixels,
// instead of SDL turning each one into a scratch image first. A quad of one colour whose texture
// runs along its edges is drawn as a parallelogram: each pixel whose centre lies inside takes the
// texel under that centre (nearest, as every software path samples), tinted, blended straight
// alpha or additively. Every pixel is worked out from its own position alone, so a clip gives
// exactly the pixels the whole fill gives inside it, and the rows can be shared between threads:
// a large batch is filled in two halves at once, each pixel by one thread in quad order, so the
// picture is the same on one core or two.
class TurnedFill {
 public:
  // False (and nothing queued) when `quad` is not a parallelogram with its texture along its
  // edges, or when `blend` is not one this fill draws.
  bool add(const Quad& quad, const Letterbox& box, const TexelPlane& texels, BlendMode blend);
  bool empty() const { return jobs_.empty(); }
  // Fills the queued quads into `target`, inside `clip`, in the order they came; forgets them.
  void flush(const PixelPlane& target, const PixelBox& clip);

 private:
  struct Job {
    TexelPlane texels;
    // The texel under pixel (x, y): texel x = x0 + xPerX * (x + 0.5) + xPerY * (y + 0.5), the
    // same for y; s and t run 0..1 across the quad's edges and say whether a centre is inside.
    double x0, xPerX, xPerY, y0, yPerX, yPerY;
    double s0, sPerX, sPerY, t0, tPerX, tPerY;
    int texelLeft, texelTop, texelRight, texelBottom;  // the texels shown, right and bottom inclusive
    PixelBox bounds;
    std::uint32_t red, green, blue, alpha;  // tint
    bool additive;
  };
  static void fillRows(const Job& job, const PixelPlane& target, const PixelBox& clip);
  std::vector<Job> jobs_;
};

}  // namespace engine
