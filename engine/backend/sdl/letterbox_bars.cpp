/*
 * Reads back the picture's rim beside each bar, averages it into a tiny texture and stretches that
 * over the bar. The picture must be on the target before draw runs, since its pixels are the only
 * source of colour. The sides are handled one after another, so they share the rim and texel
 * buffers, while each keeps its own texture from frame to frame.
 */
#include "engine/backend/sdl/letterbox_bars.h"

#include <algorithm>

namespace engine {
namespace {

// Texels of a bar's picture: across, from the picture outwards, and the pixels along the edge
// that one texel stands for. Stretched with linear filtering, they give soft gradients.
constexpr int kAcross = 6;
// A larger step blurs more along the edge and makes a smaller texture.
constexpr int kAlongStep = 16;
// Brightness next to the picture and at the outer edge, in 1/256.
constexpr int kNearLight = 140;
constexpr int kFarLight = 60;

// One Uint32 a pixel: the shifts here and in drawSide, and the pitches of width * 4, depend on
// this layout.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Averages the sums, then darkens: a mean of 200 at light 140 gives 200 * 140 / 256 = 109. `count`
// must not be zero.
Uint32 dimmed(Uint32 sumR, Uint32 sumG, Uint32 sumB, Uint32 count, int light) {
  const Uint32 l = static_cast<Uint32>(light);
  const Uint32 r = sumR / count * l / 256, g = sumG / count * l / 256, b = sumB / count * l / 256;
  return 0xff000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

// The strip owns the texture returned. It is made anew only when its texel size changes; after a
// failed creation the strip is empty, so the next call tries again.
SDL_Texture* LetterboxBars::stripTexture(SDL_Renderer* renderer, Side side, int width, int height) {
  Strip& strip = strips_[static_cast<int>(side)];
  const bool horizontal = side == Side::Left || side == Side::Right;
  const int across = horizontal ? width : height;
  const int along = horizontal ? height : width;
  if (!strip.texture || strip.across != across || strip.along != along) {
    strip.texture.reset(SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!strip.texture) return nullptr;
    SDL_SetTextureScaleMode(strip.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(strip.texture.get(), SDL_BLENDMODE_NONE);
    strip.across = across;
    strip.along = along;
  }
  return strip.texture.get();
}

void LetterboxBars::drawSide(SDL_Renderer* renderer, const Letterbox& box, Side side, const SDL_Rect& bar) {
  // A side without a bar arrives here with zero width or height and costs no read-back.
  if (bar.w <= 0 || bar.h <= 0 || box.width <= 0 || box.height <= 0) return;
  const bool horizontal = side == Side::Left || side == Side::Right;
  const int depth = std::min(kRimDepth, horizontal ? box.width : box.height);
  const int length = horizontal ? box.height : box.width;
  // The rim as output pixels, read row by row.
  SDL_Rect rim{box.x, box.y, horizontal ? depth : box.width, horizontal ? box.height : depth};
  if (side == Side::Right) rim.x = box.x + box.width - depth;
  if (side == Side::Bottom) rim.y = box.y + box.height - depth;
  rim_.resize(static_cast<std::size_t>(rim.w) * rim.h);
  // Reading back can fail; the bar then keeps whatever the target already shows there.
  if (SDL_RenderReadPixels(renderer, &rim, kFormat, rim_.data(), rim.w * 4) != 0) return;

  // Rounded up so that the last texel takes the remainder: a length of 1000 gives 63 texels, the
  // last standing for 8 pixels.
  const int along = std::max(1, (length + kAlongStep - 1) / kAlongStep);
  const int texW = horizontal ? kAcross : along;
  const int texH = horizontal ? along : kAcross;
  SDL_Texture* texture = stripTexture(renderer, side, texW, texH);
  if (texture == nullptr) return;
  texels_.assign(static_cast<std::size_t>(texW) * texH, 0xff000000u);
  // A full rim of 48 gives bands of 8 pixels. With a depth of 4 the bands are 1 pixel, and bands 4
  // and 5 find no samples and stay black.
  const int band = std::max(1, depth / kAcross);
  // The light falls evenly with a: 140, 124, 108, 92, 76, 60.
  for (int a = 0; a < kAcross; ++a) {
    // Band a of the rim, counted from the picture's edge inwards, mirrors out to bar column a.
    const int light = kNearLight - (kNearLight - kFarLight) * a / (kAcross - 1);
    for (int s = 0; s < along; ++s) {
      Uint32 r = 0, g = 0, b = 0, n = 0;
      const int s0 = s * kAlongStep, s1 = std::min(length, s0 + kAlongStep);
      // Every second pixel both ways is enough for an average: a full cell of 16 x 8 pixels takes
      // 32 samples.
      for (int p = s0; p < s1; p += 2) {
        for (int d = a * band; d < std::min(depth, (a + 1) * band); d += 2) {
          // d from the picture's edge inwards; p along the edge.
          int x = 0, y = 0;
          switch (side) {
            case Side::Left:
              x = d, y = p;
              break;
            case Side::Right:
              x = rim.w - 1 - d, y = p;
              break;
            case Side::Top:
              x = p, y = d;
              break;
            case Side::Bottom:
              x = p, y = rim.h - 1 - d;
              break;
          }
          const Uint32 c = rim_[static_cast<std::size_t>(y) * rim.w + x];
          r += (c >> 16) & 0xff;
          g += (c >> 8) & 0xff;
          b += c & 0xff;
          ++n;
        }
      }
      if (n == 0) continue;
      // Texel column (or row) a counts outwards from the picture.
      int tx = 0, ty = 0;
      // Band 0 must land beside the picture, so Left and Top count their texels backwards: a = 0
      // goes to texel 5 there, to texel 0 on Right and Bottom.
      switch (side) {
        case Side::Left:
          tx = kAcross - 1 - a, ty = s;
          break;
        case Side::Right:
          tx = a, ty = s;
          break;
        case Side::Top:
          tx = s, ty = kAcross - 1 - a;
          break;
        case Side::Bottom:
          tx = s, ty = a;
          break;
      }
      texels_[static_cast<std::size_t>(ty) * texW + tx] = dimmed(r, g, b, n, light);
    }
  }
  SDL_UpdateTexture(texture, nullptr, texels_.data(), texW * 4);
  SDL_RenderCopy(renderer, texture, nullptr, &bar);
}

void LetterboxBars::draw(SDL_Renderer* renderer, const Letterbox& box, int outputWidth, int outputHeight) {
  if (box.fills(outputWidth, outputHeight)) return;
  // A clip held to the picture would cut the bars away.
  SDL_RenderSetClipRect(renderer, nullptr);
  const int right = box.x + box.width;
  const int bottom = box.y + box.height;
  drawSide(renderer, box, Side::Left, {0, box.y, box.x, box.height});
  drawSide(renderer, box, Side::Right, {right, box.y, outputWidth - right, box.height});
  // Top and bottom span the whole output and so take the corners; the side bars keep to the
  // picture's height, so no two bars overlap.
  drawSide(renderer, box, Side::Top, {0, 0, outputWidth, box.y});
  drawSide(renderer, box, Side::Bottom, {0, bottom, outputWidth, outputHeight - bottom});
}

}  // namespace engine
