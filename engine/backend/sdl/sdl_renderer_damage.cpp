// Drawing a frame as its changes to the last one: which quads differ, where, and showing only
// those rectangles of the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace engine {
namespace {

// Pixels a quad may reach past its corners: a turned copy lands within about a pixel of them.
constexpr int kBoundsMargin = 2;
// Corners beyond this (pixels) are clamped before rounding; no picture is that large.
constexpr float kFarPixel = 1.0e7f;

std::uint64_t hashBytes(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

int clampedPixel(float value, bool up) {
  const float clamped = std::clamp(value, -kFarPixel, kFarPixel);
  return static_cast<int>(up ? std::ceil(clamped) : std::floor(clamped));
}

}  // namespace

SDL_Surface* SdlRenderer::frameSurface() {
  if (isHeadless()) return surface_.get();
  if (!software_ || window_ == nullptr) return nullptr;
  return SDL_GetWindowSurface(window_);
}

bool SdlRenderer::showsLastFrame() {
  if (software_ || window_ == nullptr || !shortcuts_.skipSameFrame || !recording_) return false;
  // Nothing known of what shows (the first frame, a resize, uncovered), or this frame drew
  // already, into the window or into an image it may show.
  if (drawAllNext_ || showAllNext_ || frameFlushed_ || targetDrawn_) return false;
  if (!(box_ == lastBox_) || outputWidth_ != lastOutputWidth_ || outputHeight_ != lastOutputHeight_) return false;
  if (frameQuads_.size() != lastFrameQuads_.size()) return false;
  for (std::size_t i = 0; i < frameQuads_.size(); ++i) {
    const RecordedQuad& a = lastFrameQuads_[i];
    const RecordedQuad& b = frameQuads_[i];
    if (a.texture != b.texture || a.blend != b.blend || std::memcmp(&a.quad, &b.quad, sizeof(Quad)) != 0) return false;
    if (b.texture != 0 &&
        (findTexture(b.texture) == nullptr ||
         std::find(updatedTextures_.begin(), updatedTextures_.end(), b.texture) != updatedTextures_.end()))
      return false;
  }
  return true;
}

SdlRenderer::DrawnForm SdlRenderer::drawnForm(const RecordedQuad& recorded, const TextureEntry* entry) const {
  DrawnForm form;
  // A quad of a texture that is gone, or one through triangles (a GPU's), is known by its corners.
  if (!software_ || (recorded.texture != 0 && entry == nullptr)) return form;
  const std::optional<AlignedQuad> aligned = alignQuad(recorded.quad, box_);
  if (!aligned) return form;
  // As issue() and blit() draw it: the destination and the texels copied, mirrored or not, in
  // the quad's one colour, blended or not, clipped to the picture or not.
  form.aligned = true;
  const Color4B color = recorded.quad.corners[0].color;
  auto& v = form.values;
  v[0] = aligned->x;
  v[1] = aligned->y;
  v[2] = aligned->width;
  v[3] = aligned->height;
  v[4] = (aligned->flipX ? 1 : 0) | (aligned->flipY ? 2 : 0) | (recorded.backdrop ? 4 : 0);
  v[5] = static_cast<std::int32_t>(drawBlend(recorded.quad, entry, recorded.blend));
  v[6] = static_cast<std::int32_t>((std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) |
                                   (std::uint32_t{color.b} << 8) | color.a);
  if (entry == nullptr) return form;
  const TexelRect texels = blitSource(*aligned, entry->width, entry->height);
  v[7] = texels.x;
  v[8] = texels.y;
  v[9] = texels.width;
  v[10] = texels.height;
  // A stretched copy that is not scaled once may be cut to what shows, from its fractions.
  if ((texels.width != aligned->width || texels.height != aligned->height) && !scalesOnce(*aligned, texels)) {
    const float fractions[] = {aligned->uMin, aligned->vMin, aligned->uMax, aligned->vMax};
    std::memcpy(&v[11], fractions, sizeof(fractions));
  }
  return form;
}

bool SdlRenderer::canDrawChanges() {
  if (!software_ || !shortcuts_.damageRegions || drawAllNext_) return false;
  SDL_Surface* surface = frameSurface();
  return surface != nullptr && surface == lastSurface_ && box_ == lastBox_ && outputWidth_ == lastOutputWidth_ &&
         outputHeight_ == lastOutputHeight_;
}

void SdlRenderer::describeFrame(const std::vector<RecordedQuad>& quads, std::vector<DamageItem>& items,
                                std::vector<DrawnForm>& forms) {
  items.clear();
  items.reserve(quads.size());
  forms.clear();
  forms.reserve(quads.size());
  const PixelBox picture{box_.x, box_.y, box_.x + box_.width, box_.y + box_.height};
  for (const RecordedQuad& recorded : quads) {
    DamageItem item;
    const TextureEntry* entry = recorded.texture != 0 ? findTexture(recorded.texture) : nullptr;
    const DrawnForm form = drawnForm(recorded, entry);
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    if (form.aligned) {
      hash = hashBytes(hash, form.values.data(), sizeof(form.values));
    } else {
      hash = hashBytes(hash, &recorded.quad, sizeof(Quad));
      hash = hashBytes(hash, &recorded.blend, sizeof(recorded.blend));
      hash = hashBytes(hash, &recorded.backdrop, sizeof(recorded.backdrop));
    }
    hash = hashBytes(hash, &recorded.texture, sizeof(recorded.texture));
    item.key = hash;
    forms.push_back(form);
    float minX = kFarPixel, minY = kFarPixel, maxX = -kFarPixel, maxY = -kFarPixel;
    bool finite = true;
    for (const Vertex& corner : recorded.quad.corners) {
      const float x = box_.pixelX(corner.position.x), y = box_.pixelY(corner.position.y);
      finite = finite && std::isfinite(x) && std::isfinite(y);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    item.bounds = finite
                      ? PixelBox{clampedPixel(minX, false) - kBoundsMargin, clampedPixel(minY, false) - kBoundsMargin,
                                 clampedPixel(maxX, true) + kBoundsMargin, clampedPixel(maxY, true) + kBoundsMargin}
                      : PixelBox{0, 0, outputWidth_, outputHeight_};
    // Only a backdrop reaches beyond the picture.
    if (!recorded.backdrop) item.bounds = item.bounds.intersected(picture);
    // A quad of a texture that is gone draws nothing now, whatever it drew before; one whose
    // texels changed since the last frame draws something else.
    item.comparable =
        (recorded.texture == 0 || entry != nullptr) &&
        std::find(updatedTextures_.begin(), updatedTextures_.end(), recorded.texture) == updatedTextures_.end();
    // SDL picks a stretched blit's texels anew for the part a clip leaves, so such a blit is
    // drawn whole or not at all; copies at scale one, fills, turned copies (turned in a scratch
    // image first) and triangles (pixel by pixel) come out the same clipped.
    if (entry != nullptr) {
      if (const std::optional<AlignedQuad> aligned = alignQuad(recorded.quad, box_)) {
        const TexelRect texels = blitSource(*aligned, entry->width, entry->height);
        item.exactUnderClip =
            (texels.width == aligned->width && texels.height == aligned->height) || scalesOnce(*aligned, texels);
      } else {
        item.exactUnderClip = shortcuts_.turnedCopies;
      }
    }
    items.push_back(item);
  }
}

void SdlRenderer::keepScaled(const RecordedQuad& recorded) {
  const TextureEntry* entry = recorded.texture != 0 ? findTexture(recorded.texture) : nullptr;
  if (entry == nullptr) return;
  const std::optional<AlignedQuad> aligned = alignQuad(recorded.quad, box_);
  if (!aligned) return;
  const TexelRect texels = blitSource(*aligned, entry->width, entry->height);
  if (scalesOnce(*aligned, texels))
    scaled_.keep(recorded.texture, texels, aligned->width, aligned->height, frameNumber_);
}

bool SdlRenderer::drawsAsBefore(std::size_t previous, std::size_t current) const {
  const RecordedQuad& a = lastFrameQuads_[previous];
  const RecordedQuad& b = frameQuads_[current];
  if (a.texture != b.texture) return false;
  const DrawnForm& was = lastForms_[previous];
  const DrawnForm& is = forms_[current];
  if (was.aligned || is.aligned) return was == is;
  return a.blend == b.blend && a.backdrop == b.backdrop && std::memcmp(&a.quad, &b.quad, sizeof(Quad)) == 0;
}

void SdlRenderer::drawRegions(const std::vector<PixelBox>& regions) {
  if (regions.empty()) return;
  bool hidden = false, clearHidden = false;
  const std::size_t first = firstShown(frameQuads_, hidden, clearHidden);
  counts_.skipped += static_cast<int>(first);
  for (const PixelBox& region : regions) {
    if (!plan_.active || !region.intersects(plan_.box)) {
      drawPiece(region, first, !clearHidden);
      continue;
    }
    // Beside the kept box as ever; inside it from the kept pixels, if they still stand.
    const PixelBox& box = plan_.box;
    const PixelBox inside = region.intersected(box);
    drawPiece({region.x0, region.y0, region.x1, inside.y0}, first, !clearHidden);
    drawPiece({region.x0, inside.y1, region.x1, region.y1}, first, !clearHidden);
    drawPiece({region.x0, inside.y0, inside.x0, inside.y1}, first, !clearHidden);
    drawPiece({inside.x1, inside.y0, region.x1, inside.y1}, first, !clearHidden);
    if (plan_.use) {
      // Where the kept pixels went stale, from the bottom, and kept again.
      const PixelBox stale = inside.intersected(plan_.stale);
      const std::size_t kept = keptQuadAt(kept_.depth);
      const auto fromKept = [&](const PixelBox& piece) {
        if (piece.empty()) return;
        restorePixels(piece, kept_.box, kept_.pixels);
        drawPiece(piece, kept, false);
      };
      if (stale.empty()) {
        fromKept(inside);
      } else {
        fromKept({inside.x0, inside.y0, inside.x1, stale.y0});
        fromKept({inside.x0, stale.y1, inside.x1, inside.y1});
        fromKept({inside.x0, stale.y0, stale.x0, stale.y1});
        fromKept({stale.x1, stale.y0, inside.x1, stale.y1});
        drawPiece(stale, first, !clearHidden, true);
      }
    } else {
      drawPiece(inside, first, !clearHidden);
    }
  }
  region_ = {};
  areaBackdrop_ = false;
  applyClip();
}

void SdlRenderer::show(bool all) {
  SDL_Renderer* renderer = renderer_.get();
  if (isHeadless()) {
    // The software renderer draws when its queue is flushed; after this the surface is current.
    SDL_RenderFlush(renderer);
    return;
  }
  if (all || !software_) {
    SDL_RenderPresent(renderer);
    showAllNext_ = false;
    return;
  }
  if (!showAllNext_ && lastRegions_.empty()) return;
  SDL_RenderFlush(renderer);
  if (showAllNext_) {
    SDL_UpdateWindowSurface(window_);
    showAllNext_ = false;
    return;
  }
  std::vector<SDL_Rect> rects;
  rects.reserve(lastRegions_.size());
  for (const PixelBox& region : lastRegions_) {
    rects.push_back({region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0});
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

int SdlRenderer::watchWindowEvents(void* self, SDL_Event* event) {
  auto* renderer = static_cast<SdlRenderer*>(self);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(renderer->window_)) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      renderer->showAllNext_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      renderer->drawAllNext_ = true;
      renderer->showAllNext_ = true;
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace engine
