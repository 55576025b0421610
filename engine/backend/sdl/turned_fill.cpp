#include "engine/backend/sdl/turned_fill.h"

#include <algorithm>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// A batch covering at least this many pixels is filled on two threads.
constexpr long long kSharedPixels = 128 * 1024;
constexpr int kBandRows = 16;
// Corners this far (pixels) from a parallelogram still make one, as float corners do.
constexpr double kShapeTolerance = 0.25;
constexpr float kTexTolerance = 1e-5f;

int floorPixel(double value) { return static_cast<int>(std::floor(std::clamp(value, -1.0e7, 1.0e7))); }

}  // namespace

bool TurnedFill::add(const Quad& quad, const Letterbox& box, const TexelPlane& texels, BlendMode blend) {
  const Vertex* c = quad.corners;
  if (!(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color)) return false;
  if (std::fabs(c[0].v - c[1].v) > kTexTolerance || std::fabs(c[3].v - c[2].v) > kTexTolerance ||
      std::fabs(c[0].u - c[3].u) > kTexTolerance || std::fabs(c[1].u - c[2].u) > kTexTolerance) {
    return false;
  }
  if (texels.texels == nullptr || texels.width <= 0 || texels.height <= 0) return false;
  double px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = box.pixelX(c[i].position.x);
    py[i] = box.pixelY(c[i].position.y);
    if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return false;
  }
  // From the top-left corner (3): s runs along the top edge to corner 2, t down to corner 0.
  const double ax = px[2] - px[3], ay = py[2] - py[3];
  const double bx = px[0] - px[3], by = py[0] - py[3];
  if (std::fabs(px[3] + ax + bx - px[1]) > kShapeTolerance || std::fabs(py[3] + ay + by - py[1]) > kShapeTolerance) {
    return false;
  }
  const double det = ax * by - ay * bx;
  // A quad far under a pixel is left to SDL: its steps would not fit the fixed-point rows.
  if (std::fabs(det) < 1e-6 || std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)}) > 1e6)
    return false;
  Job job;
  job.texels = texels;
  job.sPerX = by / det;
  job.sPerY = -bx / det;
  job.s0 = -(px[3] * by - py[3] * bx) / det;
  job.tPerX = -ay / det;
  job.tPerY = ax / det;
  job.t0 = -(ax * py[3] - ay * px[3]) / det;
  if (std::max({std::fabs(job.sPerX), std::fabs(job.sPerY), std::fabs(job.tPerX), std::fabs(job.tPerY)}) > 1e3) {
    return false;
  }
  const double w = texels.width, h = texels.height;
  const double u3 = c[3].u, du = static_cast<double>(c[2].u) - c[3].u;
  const double v3 = c[3].v, dv = static_cast<double>(c[0].v) - c[3].v;
  job.x0 = w * (u3 + du * job.s0);
  job.xPerX = w * du * job.sPerX;
  job.xPerY = w * du * job.sPerY;
  job.y0 = h * (v3 + dv * job.t0);
  job.yPerX = h * dv * job.tPerX;
  job.yPerY = h * dv * job.tPerY;
  const auto lastTexel = [](double edge, int size) {
    return std::clamp(static_cast<int>(std::ceil(edge * size - 1e-4)) - 1, 0, size - 1);
  };
  const auto firstTexel = [](double edge, int size) {
    return std::clamp(static_cast<int>(std::floor(edge * size + 1e-4)), 0, size - 1);
  };
  job.texelLeft = firstTexel(std::min(c[3].u, c[2].u), texels.width);
  job.texelRight = lastTexel(std::max(c[3].u, c[2].u), texels.width);
  job.texelTop = firstTexel(std::min(c[3].v, c[0].v), texels.height);
  job.texelBottom = lastTexel(std::max(c[3].v, c[0].v), texels.height);
  const double minX = std::min({px[0], px[1], px[2], px[3]}), maxX = std::max({px[0], px[1], px[2], px[3]});
  const double minY = std::min({py[0], py[1], py[2], py[3]}), maxY = std::max({py[0], py[1], py[2], py[3]});
  job.bounds = {floorPixel(minX), floorPixel(minY), floorPixel(maxX) + 1, floorPixel(maxY) + 1};
  job.red = c[0].color.r;
  job.green = c[0].color.g;
  job.blue = c[0].color.b;
  job.alpha = c[0].color.a;
  // SDL's software renderer has no premultiplied blending and draws it as straight alpha; so
  // does this fill.
  job.additive = blend == BlendMode::Additive;
  if (job.alpha == 0) return true;
  jobs_.push_back(job);
  return true;
}

namespace {

// Fixed-point positions: s and t (0..1 across the quad) in units of 2^-32, texels in 2^-16.
constexpr double kEdgeOne = 4294967296.0;
constexpr double kTexelOne = 65536.0;

std::int64_t fixed(double value, double one) {
  return static_cast<std::int64_t>(std::llround(std::clamp(value * one, -9.0e18, 9.0e18)));
}

// The pixels x (whole numbers) of a row where 0 <= value0 + x * step < one, cut from [from, to).
void narrow(std::int64_t value0, std::int64_t step, std::int64_t one, std::int64_t& from, std::int64_t& to) {
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); };
  const auto ceilDiv = [](std::int64_t a, std::int64_t b) { return a / b + ((a % b != 0 && a > 0) ? 1 : 0); };
  if (step == 0) {
    if (value0 < 0 || value0 >= one) to = from;
  } else if (step > 0) {
    from = std::max(from, ceilDiv(-value0, step));
    to = std::min(to, ceilDiv(one - value0, step));
  } else {
    from = std::max(from, floorDiv(value0 - one, -step) + 1);
    to = std::min(to, floorDiv(value0, -step) + 1);
  }
}

// A quad's colour, each channel 0..255.
struct Tint {
  std::uint32_t red, green, blue, alpha;
};

#if defined(__SSE2__)
// Four pixels at once, two to a register as 16-bit lanes (blue, green, red, alpha): the same
// whole-number products as the plain fill, so the same pixels. `tint` is the quad's colour in
// those lanes, for two pixels.
template <bool kAdditive>
void blendFour(std::uint32_t* pixels, const std::uint32_t* texels, __m128i tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const auto div255 = [](__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
  };
  const auto blendTwo = [&](__m128i texel, __m128i dest) {
    // The tinted texel: blue, green, red and the alpha it is drawn with.
    const __m128i source = div255(_mm_mullo_epi16(texel, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if constexpr (kAdditive) {
      // The destination keeps its alpha; each colour adds, up to 255.
      const __m128i added = _mm_and_si128(div255(_mm_mullo_epi16(source, alpha)), colourLanes);
      return _mm_min_epi16(_mm_add_epi16(dest, added), full);
    } else {
      // Alpha comes out as alpha + dest alpha * (255 - alpha) / 255: a source lane of 255.
      const __m128i over = _mm_or_si128(_mm_and_si128(source, colourLanes), _mm_andnot_si128(colourLanes, full));
      return div255(_mm_add_epi16(_mm_mullo_epi16(over, alpha), _mm_mullo_epi16(dest, _mm_sub_epi16(full, alpha))));
    }
  };
  const __m128i texel = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
  const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i low = blendTwo(_mm_unpacklo_epi8(texel, zero), _mm_unpacklo_epi8(dest, zero));
  const __m128i high = blendTwo(_mm_unpackhi_epi8(texel, zero), _mm_unpackhi_epi8(dest, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}

// One span of a row: the texels under it gathered a run at a time, then blended four pixels at
// once. Texel positions step by whole numbers from the row's start, so the span gives each pixel
// what working it out from its own position gives. `kClamped` keeps texel positions inside the
// shown texels; a span whose two ends are inside needs no clamp.
template <bool kAdditive, bool kClamped>
void blendSpan(std::uint32_t* row, std::int64_t from, std::int64_t to, std::int64_t texX, std::int64_t stepX,
               std::int64_t texY, std::int64_t stepY, const TexelPlane& tex, int left, int right, int top, int bottom,
               const Tint& tint) {
  constexpr std::int64_t kRun = 64;
  const std::uint32_t opaque = tex.hasAlpha ? 0u : 0xff000000u;
  const auto lane = [](std::uint32_t value) { return static_cast<short>(value); };
  const __m128i lanes = _mm_set_epi16(lane(tint.alpha), lane(tint.red), lane(tint.green), lane(tint.blue),
                                      lane(tint.alpha), lane(tint.red), lane(tint.green), lane(tint.blue));
  alignas(16) std::uint32_t texels[kRun];
  std::int64_t u = texX + from * stepX, v = texY + from * stepY;
  for (std::int64_t start = from; start < to; start += kRun) {
    const std::int64_t count = std::min(kRun, to - start);
    for (std::int64_t i = 0; i < count; ++i, u += stepX, v += stepY) {
      int tx = static_cast<int>(u >> 16), ty = static_cast<int>(v >> 16);
      if constexpr (kClamped) {
        tx = std::clamp(tx, left, right);
        ty = std::clamp(ty, top, bottom);
      }
      texels[i] = tex.texels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx] | opaque;
    }
    std::uint32_t* pixels = row + start;
    std::int64_t i = 0;
    for (; i + 4 <= count; i += 4) blendFour<kAdditive>(pixels + i, texels + i, lanes);
    if (i < count) {
      // The last one to three pixels, through a copy: nothing past the span is read or written.
      std::uint32_t tail[4] = {}, tailTexels[4] = {};
      const std::int64_t rest = count - i;
      std::copy_n(pixels + i, rest, tail);
      std::copy_n(texels + i, rest, tailTexels);
      blendFour<kAdditive>(tail, tailTexels, lanes);
      std::copy_n(tail, rest, pixels + i);
    }
  }
}
#else
// value / 255, rounded down, for value up to 65280.
std::uint32_t div255(std::uint32_t value) { return (value + 1 + (value >> 8)) >> 8; }

// div255 of red and blue at once, each a 16-bit lane below 65536 - 256.
std::uint32_t div255Pair(std::uint32_t lanes) {
  return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// One span of a row, a pixel at a time. Texel positions step by whole numbers from the row's start, so the span
// gives each pixel what working it out from its own position gives. `kClamped` keeps texel
// positions inside the shown texels; a span whose two ends are inside needs no clamp.
template <bool kAdditive, bool kClamped>
void blendSpan(std::uint32_t* row, std::int64_t from, std::int64_t to, std::int64_t texX, std::int64_t stepX,
               std::int64_t texY, std::int64_t stepY, const TexelPlane& tex, int left, int right, int top, int bottom,
               const Tint& tint) {
  const std::uint32_t opaque = tex.hasAlpha ? 0u : 0xff000000u;
  std::int64_t u = texX + from * stepX, v = texY + from * stepY;
  for (std::int64_t x = from; x < to; ++x, u += stepX, v += stepY) {
    int tx = static_cast<int>(u >> 16), ty = static_cast<int>(v >> 16);
    if constexpr (kClamped) {
      tx = std::clamp(tx, left, right);
      ty = std::clamp(ty, top, bottom);
    }
    const std::uint32_t texel = tex.texels[static_cast<std::ptrdiff_t>(ty) * tex.pitch + tx] | opaque;
    const std::uint32_t a = div255((texel >> 24) * tint.alpha);
    if (a == 0) continue;
    const std::uint32_t sourcePair =
        div255(((texel >> 16) & 255u) * tint.red) << 16 | div255((texel & 255u) * tint.blue);
    const std::uint32_t sg = div255(((texel >> 8) & 255u) * tint.green);
    const std::uint32_t d = row[x];
    const std::uint32_t destPair = d & 0x00ff00ffu, dg = (d >> 8) & 255u, da = d >> 24;
    if constexpr (kAdditive) {
      // Each lane at most 510; a carry into bit 8 of a lane saturates it to 255.
      std::uint32_t pair = destPair + div255Pair(sourcePair * a);
      const std::uint32_t carries = pair & 0x01000100u;
      pair = (pair | (carries - (carries >> 8))) & 0x00ff00ffu;
      const std::uint32_t g = std::min(255u, dg + div255(sg * a));
      row[x] = (da << 24) | pair | (g << 8);
    } else {
      const std::uint32_t pair = div255Pair(sourcePair * a + destPair * (255u - a));
      const std::uint32_t g = div255(sg * a + dg * (255u - a));
      const std::uint32_t outA = a + div255(da * (255u - a));
      row[x] = (outA << 24) | pair | (g << 8);
    }
  }
}

#endif

template <bool kAdditive>
void blendRowSpan(std::uint32_t* row, std::int64_t from, std::int64_t to, std::int64_t texX, std::int64_t stepX,
                  std::int64_t texY, std::int64_t stepY, const TexelPlane& tex, int left, int right, int top,
                  int bottom, const Tint& tint) {
  const auto inside = [&](std::int64_t x) {
    const std::int64_t tx = (texX + x * stepX) >> 16, ty = (texY + x * stepY) >> 16;
    return tx >= left && tx <= right && ty >= top && ty <= bottom;
  };
  // Texel positions run in a straight line, so both ends inside means every pixel between is.
  if (inside(from) && inside(to - 1)) {
    blendSpan<kAdditive, false>(row, from, to, texX, stepX, texY, stepY, tex, left, right, top, bottom, tint);
  } else {
    blendSpan<kAdditive, true>(row, from, to, texX, stepX, texY, stepY, tex, left, right, top, bottom, tint);
  }
}

}  // namespace

void TurnedFill::fillRows(const Job& job, const PixelPlane& target, const PixelBox& clip) {
  const PixelBox area = job.bounds.intersected(clip).intersected({0, 0, target.width, target.height});
  if (area.empty()) return;
  // Per pixel everything is whole numbers from the row's start values, so a pixel comes out
  // the same whichever part of the row a clip or a thread leaves.
  const std::int64_t sStep = fixed(job.sPerX, kEdgeOne), tStep = fixed(job.tPerX, kEdgeOne);
  const std::int64_t xStep = fixed(job.xPerX, kTexelOne), yStep = fixed(job.yPerX, kTexelOne);
  const auto one = static_cast<std::int64_t>(kEdgeOne);
  const Tint tint{job.red, job.green, job.blue, job.alpha};
  for (int y = area.y0; y < area.y1; ++y) {
    const double cy = y + 0.5;
    // Values at the centre of pixel 0 of the row (x + 0.5 with x = 0).
    const std::int64_t s0 = fixed(job.s0 + job.sPerY * cy + job.sPerX * 0.5, kEdgeOne);
    const std::int64_t t0 = fixed(job.t0 + job.tPerY * cy + job.tPerX * 0.5, kEdgeOne);
    std::int64_t from = area.x0, to = area.x1;
    narrow(s0, sStep, one, from, to);
    narrow(t0, tStep, one, from, to);
    if (from >= to) continue;
    const std::int64_t texX = fixed(job.x0 + job.xPerY * cy + job.xPerX * 0.5, kTexelOne);
    const std::int64_t texY = fixed(job.y0 + job.yPerY * cy + job.yPerX * 0.5, kTexelOne);
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    if (job.additive) {
      blendRowSpan<true>(row, from, to, texX, xStep, texY, yStep, job.texels, job.texelLeft, job.texelRight,
                         job.texelTop, job.texelBottom, tint);
    } else {
      blendRowSpan<false>(row, from, to, texX, xStep, texY, yStep, job.texels, job.texelLeft, job.texelRight,
                          job.texelTop, job.texelBottom, tint);
    }
  }
}

void TurnedFill::flush(const PixelPlane& target, const PixelBox& clip) {
  if (jobs_.empty()) return;
  long long pixels = 0;
  PixelBox rows;
  for (const Job& job : jobs_) {
    const PixelBox shown = job.bounds.intersected(clip);
    pixels += shown.area();
    rows = rows.united(shown);
  }
  // A band of rows at a time, every quad in it, so the band's pixels stay in the cache while
  // the quads that overlap there blend into them.
  const int bandCount = rows.empty() ? 0 : (rows.y1 - rows.y0 + kBandRows - 1) / kBandRows;
  const auto fillBands = [&](int first, int stride) {
    for (int b = first; b < bandCount; b += stride) {
      const int top = rows.y0 + b * kBandRows;
      const PixelBox band{clip.x0, top, clip.x1, std::min(rows.y1, top + kBandRows)};
      for (const Job& job : jobs_) fillRows(job, target, band);
    }
  };
  if (pixels >= kSharedPixels && bandCount >= 2 && std::thread::hardware_concurrency() >= 2) {
    // Every other band on each thread, all the quads of a band in order: no pixel is touched by
    // both threads, and the fire's dense bottom rows are shared out evenly.
    std::thread other([&] { fillBands(1, 2); });
    fillBands(0, 2);
    other.join();
  } else {
    fillBands(0, 1);
  }
  jobs_.clear();
}

}  // namespace engine
