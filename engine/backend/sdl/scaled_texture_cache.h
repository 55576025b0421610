#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/core/color.h"
#include "engine/renderer.h"

namespace engine {

// SDL's state last set on a texture, so that unchanged state costs no call.
struct TextureState {
  Color4B modulation;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  void apply(SDL_Texture* texture, Color4B wanted, SDL_BlendMode mode);
};

// The texel boxes of a `width` x `height` image outside which every texel is clear, from the
// fractions measureCoverage gives; none when nothing shows.
std::vector<TexelRect> texelPieces(const ImageCoverage& coverage, int width, int height);

// Software: images drawn at a scale other than one are scaled once, into textures of the size
// they are drawn at, which then copy at scale one: SDL's fastest blits, and the same pixels
// under any clip (a stretched blit clipped picks its texels anew). Texels are picked as SDL's
// stretching picks them: the one under each pixel's centre. A scaled image that two frames in a
// row did not draw is let go, so moving and growing images cost one scaling a frame, as before.
class ScaledTextureCache {
 public:
  struct Scaled {
    sdl::TexturePtr texture;
    int width = 0;
    int height = 0;
    // Texel boxes outside which the scaled image is clear: where the source's pieces land.
    std::vector<TexelRect> pieces;
    TextureState state;
    std::uint64_t lastFrame = 0;
  };

  // The texels `from` of `source` (a texture of `format`, which `renderer` can lock, clear
  // outside `sourcePieces`) scaled to `width` x `height`, made when missing; null when SDL
  // cannot make or read a texture.
  Scaled* find(SDL_Renderer* renderer, TextureHandle handle, SDL_Texture* source, Uint32 format,
               const std::vector<TexelRect>& sourcePieces, TexelRect from, int width, int height, std::uint64_t frame);
  // Marks the image find would give for these as drawn in `frame`, if there is one: it shows
  // still, where this frame draws nothing new.
  void keep(TextureHandle handle, TexelRect from, int width, int height, std::uint64_t frame);
  // Lets go of every scaled image of `handle` (its texture is gone).
  void forget(TextureHandle handle);
  // Lets go of the images neither `frame` nor the one before it drew.
  void endFrame(std::uint64_t frame);
  void clear() { images_.clear(); }
  // Bytes of pixels held.
  std::size_t bytes() const;
  std::size_t size() const { return images_.size(); }

 private:
  struct Key {
    TextureHandle handle;
    int x, y, sourceWidth, sourceHeight, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, Scaled, KeyHash> images_;
};

}  // namespace engine
