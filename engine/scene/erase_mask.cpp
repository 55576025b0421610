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

// What a brush of `radius` leaves of a texel `distance` from its path: nothing in the inner
// half, then a smooth rise to whole at the rim.
std::uint8_t brushKeeps(float distance, float radius) {
  const float t = std::clamp((distance - 0.5f * radius) / (0.5f * radius), 0.0f, 1.0f);
  const float smooth = t * t * (3.0f - 2.0f * t);
  return static_cast<std::uint8_t>(std::lround(smooth * 255.0f));
}

}  // namespace

EraseMask::EraseMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      kept_(static_cast<std::size_t>(width_) * height_, 255) {}

void EraseMask::eraseStroke(Vec2 from, Vec2 to, float radius) {
  if (radius <= 0.0f || kept_.empty()) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - radius)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max(from.x, to.x) + radius)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const float radius2 = radius * radius;
  bool any = false;
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = &kept_[static_cast<std::size_t>(y) * width_];
    for (int x = x0; x < x1; ++x) {
      // Texel centres.
      const float d2 = distanceSquaredToSegment({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, from, to);
      if (d2 >= radius2) continue;
      const std::uint8_t keeps = brushKeeps(std::sqrt(d2), radius);
      if (keeps < row[x]) {
        row[x] = keeps;
        any = true;
      }
    }
  }
  if (any) addChange(x0, y0, x1, y1);
}

void EraseMask::restore() {
  std::fill(kept_.begin(), kept_.end(), std::uint8_t{255});
  addChange(0, 0, width_, height_);
}

float EraseMask::erasedShare() const {
  if (kept_.empty()) return 0.0f;
  const auto gone = std::count(kept_.begin(), kept_.end(), std::uint8_t{0});
  return static_cast<float>(gone) / static_cast<float>(kept_.size());
}

void EraseMask::addChange(int x0, int y0, int x1, int y1) {
  if (!changed_.isEmpty()) {
    x0 = std::min(x0, changed_.x);
    y0 = std::min(y0, changed_.y);
    x1 = std::max(x1, changed_.x + changed_.width);
    y1 = std::max(y1, changed_.y + changed_.height);
  }
  changed_ = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
