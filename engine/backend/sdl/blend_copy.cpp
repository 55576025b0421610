#include "engine/backend/sdl/blend_copy.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// A copy of at least this many pixels is blended on two threads.
constexpr long long kSharedPixels = 128 * 1024;

// value / 255 rounded down, for value up to 65280 (whole numbers, as SDL divides).
constexpr std::uint32_t div255(std::uint32_t value) { return (value + 1 + (value >> 8)) >> 8; }

// One pixel, as SDL blends a copy with a tint or an opacity of its own: the texel tinted, its
// alpha scaled, the colour weighted by it, and what lies below by the rest.
std::uint32_t tintedPixel(std::uint32_t texel, std::uint32_t dest, const Color4B& tint) {
  const std::uint32_t a = div255((texel >> 24) * tint.a);
  const auto channel = [&](int shift, std::uint32_t by) {
    std::uint32_t s = div255(((texel >> shift) & 255u) * by);
    s = div255(s * a);
    return (s + div255((255u - a) * ((dest >> shift) & 255u))) << shift;
  };
  return (dest & 0xff000000u) | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
}

// One pixel, as SDL blends a plain copy: clear texels leave the pixel, opaque ones replace it,
// and between the two halves are each shifted down before they add.
std::uint32_t plainPixel(std::uint32_t texel, std::uint32_t dest) {
  const std::uint32_t a = texel >> 24;
  if (a == 0) return dest;
  if (a == 255) return (dest & 0xff000000u) | (texel & 0x00ffffffu);
  const auto channel = [&](int shift) {
    return ((((texel >> shift) & 255u) * a >> 8) + (((dest >> shift) & 255u) * (255u - a) >> 8)) << shift;
  };
  return (dest & 0xff000000u) | channel(16) | channel(8) | channel(0);
}

#if defined(__SSE2__)
inline __m128i div255Lanes(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// The alpha lane (3 of four 16-bit lanes) of each pixel spread over its four lanes.
inline __m128i alphaLanes(__m128i pixels) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels in 16-bit lanes (blue, green, red, alpha each): the same whole-number steps as
// tintedPixel; the alpha lane keeps the destination's.
inline __m128i tintedTwo(__m128i texel, __m128i dest, __m128i tint, __m128i keepAlpha) {
  const __m128i full = _mm_set1_epi16(255);
  const __m128i tinted = div255Lanes(_mm_mullo_epi16(texel, tint));
  const __m128i a = alphaLanes(tinted);
  const __m128i weighted = div255Lanes(_mm_mullo_epi16(tinted, a));
  const __m128i below = div255Lanes(_mm_mullo_epi16(_mm_sub_epi16(full, a), dest));
  const __m128i out = _mm_add_epi16(weighted, below);
  return _mm_or_si128(_mm_andnot_si128(keepAlpha, out), _mm_and_si128(keepAlpha, dest));
}

// The same as plainPixel for two pixels.
inline __m128i plainTwo(__m128i texel, __m128i dest, __m128i keepAlpha) {
  const __m128i full = _mm_set1_epi16(255);
  const __m128i a = alphaLanes(texel);
  const __m128i sum = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(texel, a), 8),
                                    _mm_srli_epi16(_mm_mullo_epi16(dest, _mm_sub_epi16(full, a)), 8));
  // Opaque texels replace, clear ones leave.
  const __m128i opaque = _mm_cmpeq_epi16(a, full);
  const __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
  __m128i out = _mm_or_si128(_mm_and_si128(opaque, texel), _mm_andnot_si128(opaque, sum));
  out = _mm_or_si128(_mm_and_si128(clear, dest), _mm_andnot_si128(clear, out));
  return _mm_or_si128(_mm_andnot_si128(keepAlpha, out), _mm_and_si128(keepAlpha, dest));
}

template <bool kTinted>
void blendRow(std::uint32_t* to, const std::uint32_t* from, int count, std::uint32_t opaque, const Color4B& tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i tintLanes = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(opaque));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i texel = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), alphaBits);
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    __m128i low, high;
    if constexpr (kTinted) {
      low = tintedTwo(_mm_unpacklo_epi8(texel, zero), _mm_unpacklo_epi8(dest, zero), tintLanes, keepAlpha);
      high = tintedTwo(_mm_unpackhi_epi8(texel, zero), _mm_unpackhi_epi8(dest, zero), tintLanes, keepAlpha);
    } else {
      low = plainTwo(_mm_unpacklo_epi8(texel, zero), _mm_unpacklo_epi8(dest, zero), keepAlpha);
      high = plainTwo(_mm_unpackhi_epi8(texel, zero), _mm_unpackhi_epi8(dest, zero), keepAlpha);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    to[i] = kTinted ? tintedPixel(from[i] | opaque, to[i], tint) : plainPixel(from[i] | opaque, to[i]);
  }
}
#else
template <bool kTinted>
void blendRow(std::uint32_t* to, const std::uint32_t* from, int count, std::uint32_t opaque, const Color4B& tint) {
  for (int i = 0; i < count; ++i) {
    to[i] = kTinted ? tintedPixel(from[i] | opaque, to[i], tint) : plainPixel(from[i] | opaque, to[i]);
  }
}
#endif

}  // namespace

void blendCopy(const PixelPlane& target, const BlendCopy& copy, const PixelBox& clip) {
  const PixelBox landed{copy.toX, copy.toY, copy.toX + copy.width, copy.toY + copy.height};
  const PixelBox area = landed.intersected(clip).intersected({0, 0, target.width, target.height});
  if (area.empty() || copy.source.texels == nullptr || copy.tint.a == 0) return;
  // SDL blends plainly only a copy of its own colours at full opacity.
  const bool tinted = !(copy.tint.r == 255 && copy.tint.g == 255 && copy.tint.b == 255 && copy.tint.a == 255);
  const std::uint32_t opaque = copy.source.hasAlpha ? 0u : 0xff000000u;
  const auto rows = [&](int first, int stride) {
    for (int y = area.y0 + first; y < area.y1; y += stride) {
      std::uint32_t* to = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + area.x0;
      const std::uint32_t* from = copy.source.texels +
                                  static_cast<std::ptrdiff_t>(copy.sourceY + y - copy.toY) * copy.source.pitch +
                                  (copy.sourceX + area.x0 - copy.toX);
      if (tinted) {
        blendRow<true>(to, from, area.x1 - area.x0, opaque, copy.tint);
      } else {
        blendRow<false>(to, from, area.x1 - area.x0, opaque, copy.tint);
      }
    }
  };
  if (area.area() >= kSharedPixels && std::thread::hardware_concurrency() >= 2) {
    // Every other row on each thread: no pixel is touched by both.
    std::thread other([&] { rows(1, 2); });
    rows(0, 2);
    other.join();
  } else {
    rows(0, 1);
  }
}

}  // namespace engine
