#include "engine/scene/erase_mask.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Squared distance from `p` to the segment a..b.
float distanceSquaredToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const Vec2 ap = p - a;
  const float length2 = ab.x * ab.x + ab.y * ab.y;
  float t = length2 > 0.0f ? (ap.x * ab.x + ap.y * ab.y) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const Vec2 nearest{a.x + ab.x * t - p.x, a.y + ab.y * t - p.y};
  return nearest.x * nearest.x + nearest.y * nearest.y;
}

// What a brush of `radius` leaves of a point `distance` from its path: nothing in the inner
// half, then a smooth rise to whole at the rim.
std::uint8_t brushKeeps(float distance, float radius) {
  const float t = std::clamp((distance - 0.5f * radius) / (0.5f * radius), 0.0f, 1.0f);
  const float smooth = t * t * (3.0f - 2.0f * t);
  return static_cast<std::uint8_t>(std::lround(smooth * 255.0f));
}

}  // namespace

EraseMask::EraseMask(int width, int height, int cell)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cell_(std::max(cell, 1)) {
  columns_ = (width_ + cell_ - 1) / cell_;
  rows_ = (height_ + cell_ - 1) / cell_;
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, 255);
}

void EraseMask::keptRow(int x0, int y, int count, std::uint8_t* out) const {
  if (cell_ == 1) {
    std::copy_n(&cells_[static_cast<std::size_t>(y) * columns_ + x0], count, out);
    return;
  }
  // Between the centres of the cells around the texel's centre, in 1/256 steps.
  const float cell = static_cast<float>(cell_);
  const float fy = (static_cast<float>(y) + 0.5f) / cell - 0.5f;
  const int cy0 = std::clamp(static_cast<int>(std::floor(fy)), 0, rows_ - 1);
  const int cy1 = std::min(cy0 + 1, rows_ - 1);
  const int wy = std::clamp(static_cast<int>(std::lround((fy - static_cast<float>(cy0)) * 256.0f)), 0, 256);
  for (int i = 0; i < count; ++i) {
    const float fx = (static_cast<float>(x0 + i) + 0.5f) / cell - 0.5f;
    const int cx0 = std::clamp(static_cast<int>(std::floor(fx)), 0, columns_ - 1);
    const int cx1 = std::min(cx0 + 1, columns_ - 1);
    const int wx = std::clamp(static_cast<int>(std::lround((fx - static_cast<float>(cx0)) * 256.0f)), 0, 256);
    const int top = cellAt(cx0, cy0) * (256 - wx) + cellAt(cx1, cy0) * wx;
    const int bottom = cellAt(cx0, cy1) * (256 - wx) + cellAt(cx1, cy1) * wx;
    out[i] = static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
  }
}

std::uint8_t EraseMask::kept(int x, int y) const {
  std::uint8_t value = 0;
  keptRow(x, y, 1, &value);
  return value;
}

void EraseMask::eraseStroke(Vec2 from, Vec2 to, float radius) {
  if (radius <= 0.0f || cells_.empty()) return;
  // In cells: texel positions divided by the cell size.
  const float cell = static_cast<float>(cell_);
  from = from / cell;
  to = to / cell;
  radius /= cell;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - radius)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius)));
  const int x1 = std::min(columns_, static_cast<int>(std::ceil(std::max(from.x, to.x) + radius)) + 1);
  const int y1 = std::min(rows_, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const float radius2 = radius * radius;
  const float inner2 = 0.25f * radius2;
  int changedX0 = x1, changedY0 = y1, changedX1 = x0, changedY1 = y0;
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = &cells_[static_cast<std::size_t>(y) * columns_];
    for (int x = x0; x < x1; ++x) {
      if (row[x] == 0) continue;
      // Cell centres.
      const float d2 = distanceSquaredToSegment({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, from, to);
      if (d2 >= radius2) continue;
      const std::uint8_t keeps = d2 <= inner2 ? std::uint8_t{0} : brushKeeps(std::sqrt(d2), radius);
      if (keeps >= row[x]) continue;
      row[x] = keeps;
      changedX0 = std::min(changedX0, x);
      changedY0 = std::min(changedY0, y);
      changedX1 = std::max(changedX1, x + 1);
      changedY1 = std::max(changedY1, y + 1);
    }
  }
  if (changedX0 < changedX1) addChange(changedX0, changedY0, changedX1, changedY1);
}

void EraseMask::restore() {
  std::fill(cells_.begin(), cells_.end(), std::uint8_t{255});
  addChange(0, 0, columns_, rows_);
}

float EraseMask::erasedShare() const {
  if (cells_.empty()) return 0.0f;
  const auto gone = std::count(cells_.begin(), cells_.end(), std::uint8_t{0});
  return static_cast<float>(gone) / static_cast<float>(cells_.size());
}

void EraseMask::addChange(int cx0, int cy0, int cx1, int cy1) {
  // Texels read between cell centres feel the cells either side.
  const int spread = cell_ == 1 ? 0 : cell_;
  int x0 = std::max(0, cx0 * cell_ - spread);
  int y0 = std::max(0, cy0 * cell_ - spread);
  int x1 = std::min(width_, cx1 * cell_ + spread);
  int y1 = std::min(height_, cy1 * cell_ + spread);
  if (!changed_.isEmpty()) {
    x0 = std::min(x0, changed_.x);
    y0 = std::min(y0, changed_.y);
    x1 = std::max(x1, changed_.x + changed_.width);
    y1 = std::max(y1, changed_.y + changed_.height);
  }
  changed_ = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
