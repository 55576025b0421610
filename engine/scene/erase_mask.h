#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/renderer.h"

namespace engine {

// How much of each texel of an image still shows: 255 all of it, 0 none. Starts whole; a soft
// round brush drawn along a path takes it away. What is taken away never comes back, except
// through restore. The mask is kept in square cells of a few texels and read between their
// centres, which a soft brush cannot tell from texel by texel but costs a fraction to draw.
class EraseMask {
 public:
  EraseMask() = default;
  // A mask over `width` x `height` texels in cells of `cell` x `cell` texels.
  EraseMask(int width, int height, int cell = 1);

  int width() const { return width_; }
  int height() const { return height_; }
  int cell() const { return cell_; }
  // 0..255 of the texel at (x, y) from the top-left that still shows.
  std::uint8_t kept(int x, int y) const;
  // The same for the texels x0 .. x0 + count - 1 of row y, into `out`.
  void keptRow(int x0, int y, int count, std::uint8_t* out) const;

  // Takes away a brush of `radius` texels swept from `from` to `to` (texel positions from the
  // top-left; equal points give one dab). The inner half of the radius goes wholly, the outer
  // half fades smoothly back to untouched, so a trail has a soft edge.
  void eraseStroke(Vec2 from, Vec2 to, float radius);
  // Makes every texel whole again.
  void restore();

  // The texels whose kept value changed since clearChanges, as one rectangle; empty when none.
  const TexelRect& changed() const { return changed_; }
  void clearChanges() { changed_ = {}; }
  // The share of the mask, 0..1, that is wholly gone.
  float erasedShare() const;

 private:
  std::uint8_t cellAt(int cx, int cy) const { return cells_[static_cast<std::size_t>(cy) * columns_ + cx]; }
  void addChange(int cx0, int cy0, int cx1, int cy1);

  int width_ = 0;
  int height_ = 0;
  int cell_ = 1;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> cells_;
  TexelRect changed_;
};

}  // namespace engine
