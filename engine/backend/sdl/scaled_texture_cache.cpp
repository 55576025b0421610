/*
 * Scales textures on the CPU by nearest-texel picking and keeps the results for reuse. A lookup
 * that misses locks the source and a new streaming texture, copies the picked texels across and
 * stores the result as one whole piece. A hit in a later frame first has large images measured,
 * which can narrow their pieces to the parts that show. Lookups stamp the entry with the caller's
 * frame number, and the end-of-frame sweep evicts by that stamp, so both must be given the same
 * running count.
 */
#include "engine/backend/sdl/scaled_texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Images of at least this many pixels are measured for clear texels once scaled.
constexpr long long kMeasuredPixels = 256 * 256;

// Where SDL's nearest stretch samples along one axis: texel `from` + (inc / 2 + i * inc) >> 16.
std::vector<int> sampleSteps(int from, int sourceLength, int length) {
  // `length` must be above zero, as it divides below. Scaling 3 texels to 2 pixels gives an
  // increment of 98304 and positions 49152 and 147456, which pick texels 0 and 2.
  std::vector<int> steps(static_cast<std::size_t>(length));
  const std::uint64_t increment = (static_cast<std::uint64_t>(sourceLength) << 16) / static_cast<std::uint64_t>(length);
  std::uint64_t position = increment / 2;
  for (int i = 0; i < length; ++i) {
    const int texel = static_cast<int>(position >> 16);
    steps[static_cast<std::size_t>(i)] = from + std::min(texel, sourceLength - 1);
    position += increment;
  }
  return steps;
}

// Measures which texels of 32-bit pixels with alpha in the top byte show.
ImageCoverage coverageOf(const std::uint32_t* pixels, int pitchPixels, int width, int height) {
  // The colour bytes stay zero, since only alpha decides what shows.
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
          static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(y) * pitchPixels + x] >> 24);
    }
  }
  return measureCoverage(image);
}

}  // namespace

void TextureState::apply(SDL_Texture* texture, Color4B wanted, SDL_BlendMode mode) {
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
    // Edges round outwards so that a partly covered texel is kept: 0.25 to 0.52 of a width of 10
    // becomes texels 2 to 6, a box 4 wide.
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
  // Each step multiplies before mixing in the next value, so the same numbers in another order,
  // such as width and height swapped, generally hash apart.
  for (const int value : {key.x, key.y, key.sourceWidth, key.sourceHeight, key.width, key.height}) {
    hash = hash * 1000003u ^ static_cast<std::size_t>(value);
  }
  return hash;
}

ScaledTextureCache::Scaled* ScaledTextureCache::find(SDL_Renderer* renderer, TextureHandle handle, SDL_Texture* source,
                                                     Uint32 format, TexelRect from, int width, int height,
                                                     std::uint64_t frame) {
  // The pixels are not part of the key: a handle whose texture changes keeps its old copies until
  // forget is called.
  const Key key{handle, from.x, from.y, from.width, from.height, width, height};
  if (const auto it = images_.find(key); it != images_.end()) {
    Scaled& scaled = it->second;
    // Drawn again in a later frame: held still, so worth measuring for clear texels once.
    if (!scaled.measured && scaled.lastFrame != frame) measure(scaled, format);
    // Stamped only after the test above, which needs the frame of the previous draw.
    scaled.lastFrame = frame;
    return &scaled;
  }
  sdl::TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!texture) return nullptr;
  void* sourcePixels = nullptr;
  void* targetPixels = nullptr;
  int sourcePitch = 0, targetPitch = 0;
  if (SDL_LockTexture(source, nullptr, &sourcePixels, &sourcePitch) != 0) return nullptr;
  if (SDL_LockTexture(texture.get(), nullptr, &targetPixels, &targetPitch) != 0) {
    // The source is already locked here and must be released by hand; the new texture frees
    // itself.
    SDL_UnlockTexture(source);
    return nullptr;
  }
  const std::vector<int> columns = sampleSteps(from.x, from.width, width);
  const std::vector<int> rows = sampleSteps(from.y, from.height, height);
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* in = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(sourcePixels) +
        static_cast<std::ptrdiff_t>(rows[static_cast<std::size_t>(y)]) * sourcePitch);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(targetPixels) +
                                                 static_cast<std::ptrdiff_t>(y) * targetPitch);
    for (int x = 0; x < width; ++x) out[x] = in[columns[static_cast<std::size_t>(x)]];
  }
  Scaled scaled;
  scaled.pieces.push_back({0, 0, width, height});
  SDL_UnlockTexture(texture.get());
  SDL_UnlockTexture(source);
  // A new TextureState assumes this mode and makes no call for it, so the texture must really
  // start in it.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  scaled.texture = std::move(texture);
  scaled.width = width;
  scaled.height = height;
  scaled.lastFrame = frame;
  // The map's entries do not move when it grows, so the pointer holds until this entry is erased.
  return &images_.emplace(key, std::move(scaled)).first->second;
}

void ScaledTextureCache::measure(Scaled& scaled, Uint32 format) {
  // Set before the early returns, so an image that is too small, or fails to lock, is not tried
  // again and stays one whole piece.
  scaled.measured = true;
  if (static_cast<long long>(scaled.width) * scaled.height < kMeasuredPixels || !SDL_ISPIXELFORMAT_ALPHA(format))
    return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scaled.texture.get(), nullptr, &pixels, &pitch) != 0) return;
  scaled.pieces =
      texelPieces(coverageOf(static_cast<const std::uint32_t*>(pixels), pitch / 4, scaled.width, scaled.height),
                  scaled.width, scaled.height);
  SDL_UnlockTexture(scaled.texture.get());
}

void ScaledTextureCache::forget(TextureHandle handle) {
  std::erase_if(images_, [handle](const auto& item) { return item.first.handle == handle; });
}

void ScaledTextureCache::endFrame(std::uint64_t frame) {
  // In frame 10 an image last drawn in 9 stays and one from 8 goes. Adding to the stamp, rather
  // than subtracting from `frame`, avoids unsigned wrap at frame 0.
  std::erase_if(images_, [frame](const auto& item) { return item.second.lastFrame + 1 < frame; });
}

std::size_t ScaledTextureCache::bytes() const {
  std::size_t bytes = 0;
  for (const auto& item : images_) bytes += static_cast<std::size_t>(item.second.width) * item.second.height * 4;
  return bytes;
}

}  // namespace engine
