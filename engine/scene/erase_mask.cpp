#include "engine/scene/erase_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// What a brush leaves of a point at squared distance s x radius^2 from its path, for s in
// 0..1 in 1/1024 steps: nothing in the inner half of the radius, then a smooth rise to whole.
constexpr int kKeepSteps = 1024;
const std::array<std::uint8_t, kKeepSteps + 1>& keepsBySquare() {
  static const std::array<std::uint8_t, kKeepSteps + 1> table = [] {
    std::array<std::uint8_t, kKeepSteps + 1> t{};
    for (int i = 0; i <= kKeepSteps; ++i) {
      const float distance = std::sqrt(static_cast<float>(i) / kKeepSteps);
      const float x = std::clamp((distance - 0.5f) / 0.5f, 0.0f, 1.0f);
      t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(x * x * (3.0f - 2.0f * x) * 255.0f));
    }
    return t;
  }();
  return table;
}

// The x interval [low, high] where a line through row y meets the stroke's shape (the points
// within `radius` of the segment a..b); empty (low > high) when it misses. The shape is convex,
// so it is one interval: the union of what the two end discs and the band between them give.
struct Span {
  float low = 1.0f;
  float high = 0.0f;
  void add(float lo, float hi) {
    if (lo > hi) return;
    if (low > high) {
      low = lo;
      high = hi;
    } else {
      low = std::min(low, lo);
      high = std::max(high, hi);
    }
  }
};

Span strokeSpan(float y, Vec2 a, Vec2 b, float radius) {
  Span span;
  for (const Vec2 c : {a, b}) {
    const float dy = y - c.y;
    if (dy * dy < radius * radius) {
      const float half = std::sqrt(radius * radius - dy * dy);
      span.add(c.x - half, c.x + half);
    }
  }
  const Vec2 ab = b - a;
  const float length = std::hypot(ab.x, ab.y);
  if (length <= 0.0f) return span;
  const Vec2 u = ab / length;     // along the stroke
  const Vec2 n{-u.y, u.x};        // across it
  float lo = -1e30f, hi = 1e30f;  // the band: |across| < radius and 0 <= along <= length
  auto within = [&](float slope, float offset, float min, float max) {
    // slope * x + offset in [min, max]
    if (std::fabs(slope) < 1e-6f) {
      if (offset < min || offset > max) hi = lo - 1.0f;
      return;
    }
    float x0 = (min - offset) / slope, x1 = (max - offset) / slope;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
  };
  within(n.x, n.x * -a.x + n.y * (y - a.y), -radius, radius);
  within(u.x, u.x * -a.x + u.y * (y - a.y), 0.0f, length);
  span.add(lo, hi);
  return span;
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
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius)));
  const int y1 = std::min(rows_, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius)) + 1);
  const std::array<std::uint8_t, kKeepSteps + 1>& keeps = keepsBySquare();
  const float toStep = static_cast<float>(kKeepSteps) / (radius * radius);
  const Vec2 ab = to - from;
  const float length2 = ab.x * ab.x + ab.y * ab.y;
  const float inverse = length2 > 0.0f ? 1.0f / length2 : 0.0f;
  int changedX0 = columns_, changedY0 = rows_, changedX1 = 0, changedY1 = 0;
  for (int y = y0; y < y1; ++y) {
    // Cell centres.
    const float cy = static_cast<float>(y) + 0.5f;
    const Span span = strokeSpan(cy, from, to, radius);
    if (span.low > span.high) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(span.low - 0.5f)));
    const int x1 = std::min(columns_, static_cast<int>(std::ceil(span.high - 0.5f)) + 1);
    std::uint8_t* row = &cells_[static_cast<std::size_t>(y) * columns_];
    for (int x = x0; x < x1; ++x) {
      if (row[x] == 0) continue;
      const float px = static_cast<float>(x) + 0.5f - from.x, py = cy - from.y;
      const float t = std::clamp((px * ab.x + py * ab.y) * inverse, 0.0f, 1.0f);
      const float dx = px - ab.x * t, dy = py - ab.y * t;
      const float step = (dx * dx + dy * dy) * toStep;
      if (step >= static_cast<float>(kKeepSteps)) continue;
      const std::uint8_t kept = keeps[static_cast<std::size_t>(step)];
      if (kept >= row[x]) continue;
      row[x] = kept;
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
