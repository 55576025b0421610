#include <algorithm>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The layouts the renderer's textures use: its own on the software renderer, the image's
// byte order on a GPU (see createTexture).
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ABGR8888;

bool anyTranslucent(const Image& image, const TexelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const std::uint8_t* p = image.pixel(rect.x, y);
    for (int x = 0; x < rect.width; ++x, p += 4) {
      if (p[3] != 255) return true;
    }
  }
  return false;
}

}  // namespace

void SdlRenderer::updateTexture(TextureHandle texture, const Image& image, const TexelRect& rect) {
  TextureEntry* entry = findTexture(texture);
  if (entry == nullptr || image.width != entry->width || image.height != entry->height) return;
  TexelRect clipped;
  clipped.x = std::clamp(rect.x, 0, image.width);
  clipped.y = std::clamp(rect.y, 0, image.height);
  clipped.width = std::clamp(rect.x + rect.width, 0, image.width) - clipped.x;
  clipped.height = std::clamp(rect.y + rect.height, 0, image.height) - clipped.y;
  if (clipped.isEmpty()) return;
  // Quads already given still draw with the texels they were given with.
  const bool used = std::any_of(pending_.begin(), pending_.end(),
                                [texture](const RecordedQuad& recorded) { return recorded.texture == texture; });
  if (used) drawPending();
  if (batchTexture_ == texture) flushBatch();

  const SDL_Rect area{clipped.x, clipped.y, clipped.width, clipped.height};
  const std::uint8_t* first = image.pixel(clipped.x, clipped.y);
  bool ok = false;
  if (software_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry->texture.get(), &area, &pixels, &pitch) == 0) {
      ok = SDL_ConvertPixels(clipped.width, clipped.height, kImageFormat, first, image.width * 4, kSoftwareFormat,
                             pixels, pitch) == 0;
      SDL_UnlockTexture(entry->texture.get());
    }
  } else {
    ok = SDL_UpdateTexture(entry->texture.get(), &area, first, image.width * 4) == 0;
  }
  if (!ok) {
    logError("render", "cannot update a %dx%d texture: %s", image.width, image.height, SDL_GetError());
    return;
  }
  // Its scaled copies and the last frame's pixels of it are out of date.
  scaled_.forget(texture);
  if (std::find(updatedTextures_.begin(), updatedTextures_.end(), texture) == updatedTextures_.end()) {
    updatedTextures_.push_back(texture);
  }
  // Clear texels stay clear, so what is known of the clear parts holds; opacity may not.
  if (entry->opaque && anyTranslucent(image, clipped)) entry->opaque = false;
}

}  // namespace engine
