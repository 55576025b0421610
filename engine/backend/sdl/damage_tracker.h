#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A rectangle of output pixels, [x0, x1) x [y0, y1), y down.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool intersects(const PixelBox& other) const {
    return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  bool contains(const PixelBox& other) const {
    return other.empty() || (x0 <= other.x0 && y0 <= other.y0 && other.x1 <= x1 && other.y1 <= y1);
  }
  PixelBox united(const PixelBox& other) const;
  PixelBox intersected(const PixelBox& other) const;
  bool operator==(const PixelBox&) const = default;
};

// One quad of a frame as the damage tracker sees it.
struct DamageItem {
  std::uint64_t key = 0;  // equal quads have equal keys; the tracker confirms with `same`
  PixelBox bounds;        // every pixel the quad can touch
  // Drawn through a clip rectangle, it paints exactly the pixels it paints unclipped, inside
  // the clip. A quad that does not (a stretched blit, whose texels SDL picks anew when clipped)
  // is only ever drawn whole: a damaged rectangle it crosses grows to hold it.
  bool exactUnderClip = true;
  bool comparable = true;  // false: counts as changed (its texture is gone)
};

// Finds the pixels that differ between two frames from their quad lists alone. Quads that the
// two lists share in the same order paint the same pixels in both, so what can differ lies
// under the quads that are in only one of them: their bounds, merged into a few rectangles
// that do not overlap (so no pixel is drawn twice).
class DamageTracker {
 public:
  // The rectangles to redraw, within `limit`, so that drawing `current` into each of them (in
  // order, clipped) over the picture of `previous` gives the picture a whole draw of `current`
  // gives. `same(p, c)` says whether previous[p] and current[c] are the same quad.
  static std::vector<PixelBox> changedRegions(const std::vector<DamageItem>& previous,
                                              const std::vector<DamageItem>& current,
                                              const std::function<bool(std::size_t, std::size_t)>& same,
                                              const PixelBox& limit);
  // Merges `boxes` into at most `maxBoxes` that do not overlap, joining neighbours where one
  // box costs little more than two. Empty boxes are dropped.
  static std::vector<PixelBox> merge(std::vector<PixelBox> boxes, std::size_t maxBoxes);
  // Grows the boxes until every quad of `items` that is not exact under a clip lies either
  // wholly inside one box or outside them all; the result is merged again.
  static std::vector<PixelBox> holdWhole(std::vector<PixelBox> boxes, const std::vector<DamageItem>& items,
                                         std::size_t maxBoxes, const PixelBox& limit);

  // At most this many rectangles a frame: each costs a pass over the frame's quads.
  static constexpr std::size_t kMaxBoxes = 8;
};

}  // namespace engine
