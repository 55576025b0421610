#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/renderer.h"

namespace engine {

// How much of each texel of an image still shows: 255 all of it, 0 none. Starts whole; a soft
// round brush drawn along a path takes it away. What is taken away never comes back, except
// through restore.
class EraseMask {
 public:
  EraseMask() = default;
  EraseMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // 0..255 of the texel at (x, y) from the top-left that still shows.
  std::uint8_t kept(int x, int y) const { return kept_[static_cast<std::size_t>(y) * width_ + x]; }

  // Takes away a brush of `radius` texels swept from `from` to `to` (texel positions from the
  // top-left; equal points give one dab). The inner half of the radius goes wholly, the outer
  // half fades smoothly back to untouched, so a trail has a soft edge.
  void eraseStroke(Vec2 from, Vec2 to, float radius);
  // Makes every texel whole again.
  void restore();

  // The texels changed since clearChanges, as one rectangle; empty when none did.
  const TexelRect& changed() const { return changed_; }
  void clearChanges() { changed_ = {}; }
  // The share of the texels, 0..1, that is wholly gone.
  float erasedShare() const;

 private:
  void addChange(int x0, int y0, int x1, int y1);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> kept_;
  TexelRect changed_;
};

}  // namespace engine
