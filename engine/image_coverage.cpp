#include "engine/image_coverage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Linear sampling reaches a texel past the edge; a second one covers rounding.
constexpr int kMargin = 2;
// Bands closer than this (texels) join: a piece costs a draw, a thin gap saves little.
constexpr int kBandGap = 16;
constexpr std::size_t kMaxPieces = 4;
// Bands replace the single box only when they leave at most this share of its area.
constexpr double kWorthSplitting = 0.8;

struct TexelBox {
  int left, top, right, bottom;  // right and bottom one past the last texel
  long long area() const { return static_cast<long long>(right - left) * (bottom - top); }
};

// Where each column and each row of an image shows: its first and last showing texel across
// it (last -1 when none). One pass in memory order.
struct Profile {
  std::vector<int> columnFirst, columnLast, rowFirst, rowLast;
};

Profile profileOf(const Image& image) {
  Profile p{std::vector<int>(static_cast<std::size_t>(image.width), image.height),
            std::vector<int>(static_cast<std::size_t>(image.width), -1),
            std::vector<int>(static_cast<std::size_t>(image.height), image.width),
            std::vector<int>(static_cast<std::size_t>(image.height), -1)};
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.pixel(0, y);
    const auto yi = static_cast<std::size_t>(y);
    for (int x = 0; x < image.width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      const auto xi = static_cast<std::size_t>(x);
      p.columnFirst[xi] = std::min(p.columnFirst[xi], y);
      p.columnLast[xi] = y;
      p.rowFirst[yi] = std::min(p.rowFirst[yi], x);
      p.rowLast[yi] = x;
    }
  }
  return p;
}

// Bands across the lines whose extents are `first`/`last` (columns for bands across x), each
// holding every showing texel of its lines with kMargin texels to spare on every side, at most
// kMaxPieces of them, kept kBandGap apart. `minor` is the length of a line.
std::vector<TexelBox> bands(const std::vector<int>& first, const std::vector<int>& last, int minor, bool across) {
  const int major = static_cast<int>(first.size());
  struct Run {
    int start, end;  // lines, widened by the margin
  };
  std::vector<Run> runs;
  for (int m = 0; m < major; ++m) {
    if (last[static_cast<std::size_t>(m)] < 0) continue;
    int end = m + 1;
    while (end < major && last[static_cast<std::size_t>(end)] >= 0) ++end;
    const Run run{std::max(m - kMargin, 0), std::min(end + kMargin, major)};
    if (!runs.empty() && run.start <= runs.back().end + kBandGap) {
      runs.back().end = run.end;
    } else {
      runs.push_back(run);
    }
    m = end;
  }
  while (runs.size() > kMaxPieces) {
    std::size_t closest = 0;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
      if (runs[i + 1].start - runs[i].end < runs[closest + 1].start - runs[closest].end) closest = i;
    }
    runs[closest].end = runs[closest + 1].end;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
  }
  std::vector<TexelBox> boxes;
  for (const Run& run : runs) {
    int from = minor, to = -1;
    for (int m = run.start; m < run.end; ++m) {
      if (last[static_cast<std::size_t>(m)] < 0) continue;
      from = std::min(from, first[static_cast<std::size_t>(m)]);
      to = std::max(to, last[static_cast<std::size_t>(m)]);
    }
    from = std::max(from - kMargin, 0);
    to = std::min(to + 1 + kMargin, minor);
    boxes.push_back(across ? TexelBox{run.start, from, run.end, to} : TexelBox{from, run.start, to, run.end});
  }
  return boxes;
}

long long areaOf(const std::vector<TexelBox>& boxes) {
  long long area = 0;
  for (const TexelBox& box : boxes) area += box.area();
  return area;
}

}  // namespace

ImageCoverage measureCoverage(const Image& image) {
  ImageCoverage coverage;
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.pixel(0, y);
    int first = 0;
    while (first < image.width && row[first * 4 + 3] == 0) ++first;
    if (first == image.width) {
      coverage.opaque = false;
      continue;
    }
    int last = image.width - 1;
    while (row[last * 4 + 3] == 0) --last;
    if (first > 0 || last < image.width - 1) coverage.opaque = false;
    for (int x = first; coverage.opaque && x <= last; ++x) coverage.opaque = row[x * 4 + 3] == 255;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) {
    coverage.visible = {0.0f, 0.0f, 0.0f, 0.0f};
    return coverage;
  }
  const auto rect = [&](const TexelBox& box) {
    const auto fraction = [](int texel, int size) { return static_cast<float>(texel) / static_cast<float>(size); };
    return TexRect{fraction(box.left, image.width), fraction(box.top, image.height), fraction(box.right, image.width),
                   fraction(box.bottom, image.height)};
  };
  const TexelBox whole{std::max(left - kMargin, 0), std::max(top - kMargin, 0),
                       std::min(right + 1 + kMargin, image.width), std::min(bottom + 1 + kMargin, image.height)};
  coverage.visible = rect(whole);
  std::vector<TexelBox> best{whole};
  if (!coverage.opaque) {
    const Profile profile = profileOf(image);
    for (std::vector<TexelBox> split : {bands(profile.columnFirst, profile.columnLast, image.height, true),
                                        bands(profile.rowFirst, profile.rowLast, image.width, false)}) {
      if (split.size() > 1 && areaOf(split) < areaOf(best)) best = std::move(split);
    }
    if (static_cast<double>(areaOf(best)) > kWorthSplitting * static_cast<double>(whole.area())) best = {whole};
  }
  for (const TexelBox& box : best) coverage.pieces.push_back(rect(box));
  return coverage;
}

}  // namespace engine
