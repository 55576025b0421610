#pragma once

// Frame times gathered one frame at a time, and the check that two frames show the same
// picture within what different rounding of the same sprites can explain.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/image.h"

namespace bench_support {

// Median and spread of a set of frame times.
struct FrameTimes {
  std::size_t count = 0;
  double median = 0.0;  // seconds
  double p10 = 0.0;     // a tenth of the frames are faster
  double p90 = 0.0;     // a tenth are slower
};

inline FrameTimes frameTimes(std::vector<double> seconds) {
  FrameTimes times;
  times.count = seconds.size();
  if (seconds.empty()) return times;
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](double fraction) {
    return seconds[static_cast<std::size_t>(fraction * static_cast<double>(seconds.size() - 1) + 0.5)];
  };
  times.median = at(0.5);
  times.p10 = at(0.1);
  times.p90 = at(0.9);
  return times;
}

// "2.31 ms (p10 2.20, p90 2.51)".
inline std::string describe(const FrameTimes& times) {
  char text[96];
  std::snprintf(text, sizeof text, "%6.2f ms (p10 %5.2f, p90 %5.2f, %zu frames)", times.median * 1e3, times.p10 * 1e3,
                times.p90 * 1e3, times.count);
  return text;
}

// Whether two frames show the same picture. The same sprites rounded onto pixels a little
// differently land up to a pixel apart, and a GPU blends the texels of a sprite at a fraction of
// a pixel, so a pixel of ours differs only when a colour channel lies outside the range that
// channel takes within one pixel of it in the floor's frame, by more than kChannelTolerance.
// The frames differ when more than kFrameShare of all pixels differ, or more than kTileShare of
// any 32 x 32 tile (a sprite missing, misplaced or wrongly blended fills tiles).
struct PixelCheck {
  bool same = false;
  long differing = 0;
  double worstTile = 0.0;  // share of the worst tile's pixels that differ
  std::string text;
};

inline PixelCheck comparePixels(const engine::Image& ours, const engine::Image& floor) {
  constexpr int kChannelTolerance = 24;
  constexpr double kFrameShare = 0.001;
  constexpr double kTileShare = 0.10;
  constexpr int kTile = 32;
  PixelCheck check;
  if (ours.width != floor.width || ours.height != floor.height || ours.rgba.size() != floor.rgba.size() ||
      ours.width <= 0) {
    check.text = "FRAMES DIFFER: sizes do not match";
    return check;
  }
  const int tilesX = (ours.width + kTile - 1) / kTile, tilesY = (ours.height + kTile - 1) / kTile;
  std::vector<int> tileCounts(static_cast<std::size_t>(tilesX * tilesY), 0);
  for (int y = 0; y < ours.height; ++y) {
    for (int x = 0; x < ours.width; ++x) {
      const std::uint8_t* a = ours.pixel(x, y);
      bool off = false;
      for (int c = 0; c < 3 && !off; ++c) {
        int low = 255, high = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, floor.height - 1); ++ny) {
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, floor.width - 1); ++nx) {
            const int value = floor.pixel(nx, ny)[c];
            low = std::min(low, value);
            high = std::max(high, value);
          }
        }
        off = a[c] < low - kChannelTolerance || a[c] > high + kChannelTolerance;
      }
      if (!off) continue;
      ++check.differing;
      ++tileCounts[static_cast<std::size_t>((y / kTile) * tilesX + x / kTile)];
    }
  }
  for (int count : tileCounts) check.worstTile = std::max(check.worstTile, count / double(kTile * kTile));
  const double share = double(check.differing) / (double(ours.width) * ours.height);
  check.same = share <= kFrameShare && check.worstTile <= kTileShare;
  char text[200];
  std::snprintf(text, sizeof text,
                "%s: %ld pixels (%.3f %%) off the colours within a pixel by more than %d, worst tile %.1f %% "
                "(limits %.1f %%, %.0f %%)",
                check.same ? "same picture" : "FRAMES DIFFER", check.differing, share * 100.0, kChannelTolerance,
                check.worstTile * 100.0, kFrameShare * 100.0, kTileShare * 100.0);
  check.text = text;
  return check;
}

}  // namespace bench_support
