/*
 * Makes scaled copies of textures on the CPU and keeps them in one map, keyed by texture handle,
 * source rectangle and target size. texelPieces turns coverage fractions into the texel boxes that
 * find takes; on a miss, find samples both axes, copies only what lands in those boxes and stores
 * the result. find and keep stamp an entry with the frame number, and endFrame drops entries by
 * that stamp. A hit does not read the source again, so forget must run before a handle stands for
 * other pixels.
 */
#include "engine/backend/sdl/scaled_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Where SDL's nearest stretch samples along one axis: texel `from` + (inc / 2 + i * inc) >> 16.
std::vector<int> sampleSteps(int from, int sourceLength, int length) {
  std::vector<int> steps(static_cast<std::size_t>(length));
  // 16.16 fixed point, widened to 64 bits before the shift; `length` divides, so it must be above
  // zero. Stretching 2 texels over 4 pixels gives a step of 0.5 and positions 0.25, 0.75, 1.25,
  // 1.75: texels 0, 0, 1, 1.
  const std::uint64_t increment = (static_cast<std::uint64_t>(sourceLength) << 16) / static_cast<std::uint64_t>(length);
  std::uint64_t position = increment / 2;
  for (int i = 0; i < length; ++i) {
    const int texel = static_cast<int>(position >> 16);
    steps[static_cast<std::size_t>(i)] = from + std::min(texel, sourceLength - 1);
    position += increment;
  }
  return steps;
}

// The run of scaled positions whose samples (`steps`, never decreasing) fall in [from, to).
std::pair<int, int> stepsWithin(const std::vector<int>& steps, int from, int to) {
  const auto first = std::lower_bound(steps.begin(), steps.end(), from);
  // The end is exclusive, and equals the start when no sample falls inside: steps 1, 3 with the
  // range [2, 3) give 1, 1.
  const auto last = std::lower_bound(first, steps.end(), to);
  return {static_cast<int>(first - steps.begin()), static_cast<int>(last - steps.begin())};
}

}  // namespace

void TextureState::apply(SDL_Texture* texture, Color4B wanted, SDL_BlendMode mode) {
  // The comparison is with this record, not with SDL: a texture whose colour, alpha or blend is
  // set elsewhere would miss a call it needs.
  if (!(modulation == wanted)) {
    SDL_SetTextureColorMod(texture, wanted.r, wanted.g, wanted.b);
    SDL_SetTextureAlphaMod(texture, wanted.a);
    modulation = wanted;
  }
  if (blend != mode) {
    SDL_SetTextureBlendMode(texture, mode);
    blend = mode;
  }
}

std::vector<TexelRect> texelPieces(const ImageCoverage& coverage, int width, int height) {
  std::vector<TexelRect> pieces;
  for (const TexRect& piece : coverage.pieces) {
    // Rounded outwards, so a partly covered texel stays in its box: 0.25 to 0.55 of a width of 10
    // becomes texels 2 up to 6.
    const int x0 = static_cast<int>(std::floor(piece.uMin * static_cast<float>(width)));
    const int x1 = static_cast<int>(std::ceil(piece.uMax * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::floor(piece.vMin * static_cast<float>(height)));
    const int y1 = static_cast<int>(std::ceil(piece.vMax * static_cast<float>(height)));
    if (x1 > x0 && y1 > y0) pieces.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  return pieces;
}

std::size_t ScaledTextureCache::KeyHash::operator()(const Key& key) const {
  std::size_t hash = key.handle;
  for (const int value : {key.x, key.y, key.sourceWidth, key.sourceHeight, key.width, key.height}) {
    // Multiplying before each value is mixed in makes the order count, so swapped width and height
    // generally hash apart.
    hash = hash * 1000003u ^ static_cast<std::size_t>(value);
  }
  return hash;
}

ScaledTextureCache::Scaled* ScaledTextureCache::find(SDL_Renderer* renderer, TextureHandle handle, SDL_Texture* source,
                                                     Uint32 format, const std::vector<TexelRect>& sourcePieces,
                                                     TexelRect from, int width, int height, std::uint64_t frame) {
  const Key key{handle, from.x, from.y, from.width, from.height, width, height};
  if (const auto it = images_.find(key); it != images_.end()) {
    it->second.lastFrame = frame;
    return &it->second;
  }
  sdl::TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!texture) return nullptr;
  void* sourcePixels = nullptr;
  void* targetPixels = nullptr;
  int sourcePitch = 0, targetPitch = 0;
  // Locked to be read: this needs a lock that exposes the texture's stored pixels, as SDL's
  // software renderer gives.
  if (SDL_LockTexture(source, nullptr, &sourcePixels, &sourcePitch) != 0) return nullptr;
  if (SDL_LockTexture(texture.get(), nullptr, &targetPixels, &targetPitch) != 0) {
    SDL_UnlockTexture(source);
    return nullptr;
  }
  const std::vector<int> columns = sampleSteps(from.x, from.width, width);
  const std::vector<int> rows = sampleSteps(from.y, from.height, height);
  Scaled scaled;
  // Outside the source's pieces every texel is clear, so every scaled texel is clear outside
  // the places that sample them: those are the scaled image's pieces, found without a look at
  // its pixels. The source's pieces do not overlap, nor do their places (the samples never go
  // back), so no scaled texel is picked twice.
  for (const TexelRect& piece : sourcePieces) {
    const auto [x0, x1] = stepsWithin(columns, piece.x, piece.x + piece.width);
    const auto [y0, y1] = stepsWithin(rows, piece.y, piece.y + piece.height);
    if (x1 > x0 && y1 > y0) scaled.pieces.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  auto* target = static_cast<std::uint8_t*>(targetPixels);
  // A single piece of full size means the copy below overwrites every texel, so clearing first
  // would be wasted.
  const bool whole =
      scaled.pieces.size() == 1 && scaled.pieces.front().width == width && scaled.pieces.front().height == height;
  // The rest is left clear, which leaves the picture as it is under every blend a copy draws with.
  if (!whole) {
    for (int y = 0; y < height; ++y) {
      // Row by row, since the pitch may be wider than the row; four bytes a texel, so `format`
      // must be a 32-bit one.
      std::memset(target + static_cast<std::ptrdiff_t>(y) * targetPitch, 0, static_cast<std::size_t>(width) * 4);
    }
  }
  for (const TexelRect& piece : scaled.pieces) {
    for (int y = piece.y; y < piece.y + piece.height; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(sourcePixels) +
          static_cast<std::ptrdiff_t>(rows[static_cast<std::size_t>(y)]) * sourcePitch);
      auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetPitch);
      for (int x = piece.x; x < piece.x + piece.width; ++x) out[x] = in[columns[static_cast<std::size_t>(x)]];
    }
  }
  SDL_UnlockTexture(texture.get());
  SDL_UnlockTexture(source);
  // Matches the blend a fresh TextureState records; apply makes no call when asked for that same
  // mode.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  scaled.texture = std::move(texture);
  scaled.width = width;
  scaled.height = height;
  scaled.lastFrame = frame;
  // Map elements stay put when others are added, so the pointer holds until forget, endFrame or
  // clear removes this entry.
  return &images_.emplace(key, std::move(scaled)).first->second;
}

void ScaledTextureCache::keep(TextureHandle handle, TexelRect from, int width, int height, std::uint64_t frame) {
  if (const auto it = images_.find({handle, from.x, from.y, from.width, from.height, width, height});
      it != images_.end())
    it->second.lastFrame = frame;
}

void ScaledTextureCache::forget(TextureHandle handle) {
  // The handle is only part of the key, so the whole map is searched.
  std::erase_if(images_, [handle](const auto& item) { return item.first.handle == handle; });
}

void ScaledTextureCache::endFrame(std::uint64_t frame) {
  // At frame 10 an image last drawn in 9 stays and one from 8 goes. Adding to the stamp avoids the
  // unsigned wrap that `frame - 1` would have at frame 0.
  std::erase_if(images_, [frame](const auto& item) { return item.second.lastFrame + 1 < frame; });
}

std::size_t ScaledTextureCache::bytes() const {
  std::size_t bytes = 0;
  for (const auto& item : images_) bytes += static_cast<std::size_t>(item.second.width) * item.second.height * 4;
  return bytes;
}

}  // namespace engine
