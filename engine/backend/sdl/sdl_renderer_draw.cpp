// How the quads of a pass reach SDL: where drawing starts, which blend mode, and which SDL call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/backend/sdl/blend_copy.h"
#include "engine/backend/sdl/quad_layout.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace engine {
namespace {

bool fullAlpha(const Quad& quad) {
  return std::all_of(std::begin(quad.corners), std::end(quad.corners),
                     [](const Vertex& corner) { return corner.color.a == 255; });
}

// Output pixels inside the box of `quad`'s corners, cut to the picture.
long long coveredPixels(const Quad& quad, const Letterbox& box) {
  float left = box.pixelX(quad.corners[0].position.x), right = left;
  float top = box.pixelY(quad.corners[0].position.y), bottom = top;
  for (const Vertex& corner : quad.corners) {
    left = std::min(left, box.pixelX(corner.position.x));
    right = std::max(right, box.pixelX(corner.position.x));
    top = std::min(top, box.pixelY(corner.position.y));
    bottom = std::max(bottom, box.pixelY(corner.position.y));
  }
  const double width =
      std::clamp<double>(right, box.x, box.x + box.width) - std::clamp<double>(left, box.x, box.x + box.width);
  const double height =
      std::clamp<double>(bottom, box.y, box.y + box.height) - std::clamp<double>(top, box.y, box.y + box.height);
  return std::isfinite(width * height) ? std::llround(width * height) : 0;
}

// A run of source texels along one axis of a blit and the pixels it fills.
struct Span {
  int source = 0;
  int sourceLength = 0;
  int destination = 0;
  int destinationLength = 0;
};

// Cuts one axis of a blit to the pixels [clipFrom, clipTo): the destination [at, at + length)
// shows texels [from, to), mirrored when `flip`. A texel the clip cuts through becomes a piece of
// its own, one texel stretched over the pixels of it that show, so that no piece reaches past
// the clip; the texels between keep their scale. Pixels land where the whole blit puts them,
// give or take the rounding of a texel's edge.
std::vector<Span> clipAxis(double at, double length, double from, double to, bool flip, int clipFrom, int clipTo) {
  std::vector<Span> spans;
  const double shownFrom = std::max(at, static_cast<double>(clipFrom));
  const double shownTo = std::min(at + length, static_cast<double>(clipTo));
  if (shownTo <= shownFrom || to <= from) return spans;
  const double perTexel = length / (to - from);
  const auto texelAt = [&](double pixel) {
    return flip ? to - (pixel - at) / perTexel : from + (pixel - at) / perTexel;
  };
  const auto pixelOf = [&](int texel) {
    const double pixel = flip ? at + (to - texel) * perTexel : at + (texel - from) * perTexel;
    return static_cast<int>(std::clamp(std::lround(pixel), std::lround(shownFrom), std::lround(shownTo)));
  };
  const double first = std::min(texelAt(shownFrom), texelAt(shownTo));
  const double last = std::max(texelAt(shownFrom), texelAt(shownTo));
  // Rounding must not reach a texel outside the part shown.
  const int k0 = std::max(static_cast<int>(std::floor(first)), static_cast<int>(std::floor(from + 1e-6)));
  const int k1 = std::max(std::min(static_cast<int>(std::ceil(last)), static_cast<int>(std::ceil(to - 1e-6))), k0 + 1);
  const auto add = [&](int ka, int kb) {
    const int a = pixelOf(ka);
    const int b = pixelOf(kb);
    if (a != b) spans.push_back({ka, kb - ka, std::min(a, b), std::abs(b - a)});
  };
  add(k0, k0 + 1);
  if (k1 - 1 > k0 + 1) add(k0 + 1, k1 - 1);
  if (k1 - 1 > k0) add(k1 - 1, k1);
  return spans;
}

}  // namespace

void SdlRenderer::drawPending() {
  // Quads of the frame drawn before it ends: this frame cannot be drawn as its changes alone.
  if (recording_ && !pending_.empty()) frameFlushed_ = true;
  if (pending_.empty()) {
    if (clearPending_) clearTarget();
    return;
  }
  drawList(pending_);
  pending_.clear();
}

std::size_t SdlRenderer::firstShown(const std::vector<RecordedQuad>& quads, bool& hidden, bool& clearHidden) {
  hidden = false;
  clearHidden = false;
  if (!shortcuts_.skipHidden) return 0;
  const bool fills = box_.fills(outputWidth_, outputHeight_);
  // A quad clipped to the picture hides a backdrop before it only where the picture is all there is.
  const auto firstBackdrop = std::find_if(quads.begin(), quads.end(), [](const RecordedQuad& q) { return q.backdrop; });
  const std::size_t backdropsFrom = static_cast<std::size_t>(firstBackdrop - quads.begin());
  for (std::size_t i = quads.size(); i > 0; --i) {
    const Cover cover = covers(quads[i - 1]);
    if (cover == Cover::Output || (cover == Cover::Picture && fills)) {
      hidden = clearHidden = true;
      return i - 1;
    }
    if (cover == Cover::Picture && i - 1 <= backdropsFrom) {
      hidden = true;
      return i - 1;
    }
  }
  return 0;
}

void SdlRenderer::drawList(const std::vector<RecordedQuad>& quads) {
  bool hidden = false, clearHidden = false;
  const std::size_t first = firstShown(quads, hidden, clearHidden);
  // The clear is hidden too when what hides the rest covers the whole target.
  if (clearPending_ && !clearHidden) clearTarget();
  clearPending_ = false;
  counts_.skipped += static_cast<int>(first);
  for (std::size_t i = first; i < quads.size(); ++i) issue(quads[i]);
  flushBatch();
  setArea(false);
}

SdlRenderer::Cover SdlRenderer::covers(const RecordedQuad& recorded) {
  const TextureEntry* entry = nullptr;
  if (recorded.texture != 0) {
    entry = findTexture(recorded.texture);
    // A stale texture draws nothing, so it hides nothing.
    if (entry == nullptr) return Cover::None;
  }
  if (drawBlend(recorded.quad, entry, recorded.blend) != SDL_BLENDMODE_NONE) return Cover::None;
  const std::optional<AlignedQuad> aligned = alignQuad(recorded.quad, box_);
  if (!aligned || !coversPicture(*aligned, box_)) return Cover::None;
  const bool reachesEdges = aligned->x <= 0 && aligned->y <= 0 && aligned->x + aligned->width >= outputWidth_ &&
                            aligned->y + aligned->height >= outputHeight_;
  return recorded.backdrop && reachesEdges ? Cover::Output : Cover::Picture;
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode blend) const {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Premultiplied:
      return premultiplied_;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode SdlRenderer::drawBlend(const Quad& quad, const TextureEntry* entry, BlendMode blend) const {
  // An opaque source at full alpha replaces what lies below under either kind of alpha
  // blending; adding light always depends on it.
  const bool replaces = blend != BlendMode::Additive && (entry == nullptr || entry->opaque) && fullAlpha(quad);
  return shortcuts_.unblendedOpaque && replaces ? SDL_BLENDMODE_NONE : sdlBlend(blend);
}

void SdlRenderer::issue(const RecordedQuad& recorded) {
  if (discarding_) return;
  setArea(recorded.backdrop);
  const Quad& quad = recorded.quad;
  const TextureHandle texture = recorded.texture;
  const BlendMode blend = recorded.blend;
  TextureEntry* entry = nullptr;
  if (texture != 0) {
    entry = findTexture(texture);
    // A stale handle (its texture is gone) draws nothing rather than a solid block.
    if (entry == nullptr) return;
  }
  counts_.coveredPixels += coveredPixels(quad, box_);
  const SDL_BlendMode mode = drawBlend(quad, entry, blend);
  if (software_ && entry != nullptr && fillsOnFrame(*entry) && !alignQuad(quad, box_) &&
      turnedFill_.add(quad, box_, entry->texels, blend)) {
    ++counts_.fills;
    return;
  }
  flushFills();
  if (software_) {
    const Color4B color = quad.corners[0].color;
    // Adding light leaves a target's alpha as it is. Anything else covers the twin in black
    // with its own alpha, blended: an unblended opaque quad leaves the same full cover there.
    const bool covers = coverage_ != nullptr && blend != BlendMode::Additive;
    const Color4B cover{0, 0, 0, color.a};
    if (const std::optional<AlignedQuad> aligned = alignQuad(quad, box_)) {
      flushBatch();
      blit(*aligned, texture, entry, color, mode);
      if (covers) drawCoverage([&] { blit(*aligned, texture, entry, cover, SDL_BLENDMODE_BLEND); });
      return;
    }
    if (shortcuts_.turnedCopies && entry != nullptr) {
      if (const std::optional<TurnedQuad> turned = turnQuad(quad, box_, entry->width, entry->height)) {
        flushBatch();
        // SDL turns a copy into a scratch image whose corners are transparent, and draws an
        // unblended one in three passes to keep them: blending the scratch is cheaper and the same.
        copyTurned(*turned, *entry, color, mode == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : mode);
        // The same turn of the same texels: only the modulation differs.
        if (covers) drawCoverage([&] { copyTurned(*turned, *entry, cover, SDL_BLENDMODE_BLEND); });
        return;
      }
    }
  } else if (shortcuts_.trimClearEdges && entry != nullptr && !entry->opaque &&
             (blend == BlendMode::Alpha || blend == BlendMode::Additive)) {
    // Clear texels leave the picture as it is under straight-alpha and additive blending (a
    // premultiplied image need not be black where it is clear), so they need not be drawn.
    // An unturned quad can keep just the bands of its image that show: the bands are apart, so
    // no pixel is drawn twice, and each part samples its texels as the whole quad would.
    if (shortcuts_.trimPieces && entry->pieces.size() > 1 && alignQuad(quad, box_)) {
      parts_.clear();
      if (splitQuad(quad, entry->pieces, parts_)) {
        for (const Quad& part : parts_) appendToBatch(part, texture, entry, mode);
        return;
      }
    }
    Quad trimmed = quad;
    switch (trimQuad(trimmed, entry->visible)) {
      case Trim::Nothing:
        return;
      case Trim::Cut:
        appendToBatch(trimmed, texture, entry, mode);
        return;
      case Trim::Whole:
        break;
    }
  }
  appendToBatch(quad, texture, entry, mode);
}

bool SdlRenderer::scalesOnce(const AlignedQuad& aligned, const TexelRect& texels) const {
  // A stretched copy larger than the whole target is cut to what shows instead (see blit).
  // Up to twice the target: a backdrop reaches past a screen's edges by less than that.
  return software_ && shortcuts_.scaleOnce && (texels.width != aligned.width || texels.height != aligned.height) &&
         std::int64_t{aligned.width} * aligned.height <= 2 * std::int64_t{outputWidth_} * outputHeight_;
}

void SdlRenderer::copyUnscaled(SDL_Texture* texture, TextureState& state, const std::vector<TexelRect>& pieces,
                               const SDL_Rect& source, const SDL_Rect& destination, int flip, Color4B color,
                               SDL_BlendMode mode) {
  SDL_Renderer* renderer = renderer_.get();
  state.apply(texture, color, mode);
  if (flip != 0) {
    SDL_RenderCopyEx(renderer, texture, &source, &destination, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (!shortcuts_.trimClearEdges || pieces.size() == 1) {
    // One piece still trims: what lies outside it is clear.
    SDL_Rect from = source;
    if (shortcuts_.trimClearEdges) {
      const SDL_Rect piece{pieces[0].x, pieces[0].y, pieces[0].width, pieces[0].height};
      if (!SDL_IntersectRect(&source, &piece, &from)) return;
    }
    const SDL_Rect to{destination.x + from.x - source.x, destination.y + from.y - source.y, from.w, from.h};
    copyRect(texture, from, to, color, mode);
    return;
  }
  // Clear texels leave the picture as it is under every blend a software copy draws with, so
  // only the boxes of the image that show are copied (they do not overlap).
  for (const TexelRect& piece : pieces) {
    const SDL_Rect box{piece.x, piece.y, piece.width, piece.height};
    SDL_Rect from;
    if (!SDL_IntersectRect(&source, &box, &from)) continue;
    const SDL_Rect to{destination.x + from.x - source.x, destination.y + from.y - source.y, from.w, from.h};
    copyRect(texture, from, to, color, mode);
  }
}

void SdlRenderer::copyRect(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Color4B color,
                           SDL_BlendMode mode) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_Surface* surface = mode == SDL_BLENDMODE_BLEND && shortcuts_.blendCopies && frameFillable_ &&
                                 coverage_ == nullptr && SDL_GetRenderTarget(renderer) == nullptr
                             ? frameSurface()
                             : nullptr;
  Uint32 format = 0;
  int width = 0, height = 0;
  void* texels = nullptr;
  int pitch = 0;
  if (surface != nullptr && SDL_QueryTexture(texture, &format, nullptr, &width, &height) == 0 &&
      format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0) {
    // A software texture's texels stay where they are; nothing is written to them.
    SDL_UnlockTexture(texture);
    // What SDL has queued lies under the copy.
    SDL_RenderFlush(renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    const PixelBox box = SDL_RectEmpty(&clip) ? PixelBox{0, 0, surface->w, surface->h}
                                              : PixelBox{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    BlendCopy copy;
    copy.source = {static_cast<const std::uint32_t*>(texels), pitch / 4, width, height, true};
    copy.sourceX = from.x;
    copy.sourceY = from.y;
    copy.width = std::min(from.w, to.w);
    copy.height = std::min(from.h, to.h);
    copy.toX = to.x;
    copy.toY = to.y;
    copy.tint = color;
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    blendCopy({static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h}, copy, box);
    if (locked) SDL_UnlockSurface(surface);
    return;
  }
  SDL_RenderCopy(renderer, texture, &from, &to);
}

void SdlRenderer::blit(const AlignedQuad& aligned, TextureHandle texture, TextureEntry* entry, Color4B color,
                       SDL_BlendMode mode) {
  if (aligned.width <= 0 || aligned.height <= 0 || color.a == 0) return;
  const SDL_Rect destination{aligned.x, aligned.y, aligned.width, aligned.height};
  SDL_Renderer* renderer = renderer_.get();
  ++counts_.blits;
  if (entry == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &destination);
    return;
  }
  const TexelRect texels = blitSource(aligned, entry->width, entry->height);
  const SDL_Rect source{texels.x, texels.y, texels.width, texels.height};
  const int flip = (aligned.flipX ? SDL_FLIP_HORIZONTAL : 0) | (aligned.flipY ? SDL_FLIP_VERTICAL : 0);
  if (software_ && texels.width == aligned.width && texels.height == aligned.height) {
    copyUnscaled(entry->texture.get(), entry->state, entry->texelPieces, source, destination, flip, color, mode);
    return;
  }
  if (scalesOnce(aligned, texels)) {
    // A scaling of its own, made once and kept while it is drawn: one copy at scale one.
    ScaledTextureCache::Scaled* scaled =
        scaled_.find(renderer, texture, entry->texture.get(), entry->format, entry->texelPieces, texels, aligned.width,
                     aligned.height, frameNumber_);
    if (scaled != nullptr) {
      copyUnscaled(scaled->texture.get(), scaled->state, scaled->pieces, {0, 0, scaled->width, scaled->height},
                   destination, flip, color, mode);
      return;
    }
  }
  entry->state.apply(entry->texture.get(), color, mode);
  const auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
    if (flip == 0) {
      SDL_RenderCopy(renderer, entry->texture.get(), &from, &to);
    } else {
      SDL_RenderCopyEx(renderer, entry->texture.get(), &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  };
  // A stretched copy that reaches past the target goes through a scratch image of its whole
  // size in SDL's software renderer: a particle grown to thousands of points would take
  // gigabytes. One larger than the target is cut to what shows first.
  const bool pastTarget = destination.x < 0 || destination.y < 0 || destination.x + destination.w > outputWidth_ ||
                          destination.y + destination.h > outputHeight_;
  const bool largerThanTarget =
      std::int64_t{destination.w} * destination.h > std::int64_t{outputWidth_} * outputHeight_;
  if (!software_ || !pastTarget || !largerThanTarget) {
    copy(source, destination);
    return;
  }
  SDL_Rect clip{0, 0, outputWidth_, outputHeight_};
  if (!areaBackdrop_ && !box_.fills(outputWidth_, outputHeight_)) {
    const SDL_Rect picture{box_.x, box_.y, box_.width, box_.height};
    if (!SDL_IntersectRect(&clip, &picture, &clip)) return;
  }
  const double w = entry->width, h = entry->height;
  const std::vector<Span> columns = clipAxis(destination.x, destination.w, aligned.uMin * w, aligned.uMax * w,
                                             aligned.flipX, clip.x, clip.x + clip.w);
  const std::vector<Span> rows = clipAxis(destination.y, destination.h, aligned.vMin * h, aligned.vMax * h,
                                          aligned.flipY, clip.y, clip.y + clip.h);
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      copy({column.source, row.source, column.sourceLength, row.sourceLength},
           {column.destination, row.destination, column.destinationLength, row.destinationLength});
    }
  }
}

void SdlRenderer::copyTurned(const TurnedQuad& turned, TextureEntry& entry, Color4B color, SDL_BlendMode mode) {
  if (color.a == 0) return;
  ++counts_.copies;
  entry.state.apply(entry.texture.get(), color, mode);
  const SDL_Rect source{turned.sourceX, turned.sourceY, turned.sourceWidth, turned.sourceHeight};
  // Whole pixels: the software renderer drops fractions of the destination, not of the centre.
  const SDL_FRect destination{static_cast<float>(turned.x), static_cast<float>(turned.y),
                              static_cast<float>(turned.width), static_cast<float>(turned.height)};
  const SDL_FPoint centre{turned.centreX, turned.centreY};
  SDL_RenderCopyExF(renderer_.get(), entry.texture.get(), &source, &destination, turned.degrees, &centre,
                    turned.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::drawCoverage(const std::function<void()>& draw) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, coverage_);
  applyClip();
  // The twin's draws are the same quads again, not draw calls of the picture.
  const DrawCounts counts = counts_;
  draw();
  counts_ = counts;
  SDL_SetRenderTarget(renderer, target);
  applyClip();
}

void SdlRenderer::appendToBatch(const Quad& quad, TextureHandle texture, TextureEntry* entry, SDL_BlendMode mode) {
  if (!vertices_.empty() && (texture != batchTexture_ || mode != batchBlend_)) flushBatch();
  batchTexture_ = texture;
  batchSdlTexture_ = entry != nullptr ? entry->texture.get() : nullptr;
  batchBlend_ = mode;
  // Triangles take their blend mode from the texture and their colour from the vertices alone
  // (SDL 2.26 ignores the texture's colour and alpha modulation there, on GPU and software).
  if (entry != nullptr) entry->state.apply(entry->texture.get(), entry->state.modulation, mode);
  const int base = static_cast<int>(vertices_.size());
  for (const Vertex& corner : quad.corners) {
    SDL_Vertex vertex;
    vertex.position = {box_.pixelX(corner.position.x), box_.pixelY(corner.position.y)};
    vertex.color = {corner.color.r, corner.color.g, corner.color.b, corner.color.a};
    vertex.tex_coord = {corner.u, corner.v};
    vertices_.push_back(vertex);
  }
  // Split along the bottom-right to top-left diagonal. SDL's software renderer blits a pair
  // of triangles that covers an axis-aligned rectangle; split along the other diagonal, a quad
  // turned by a quarter comes out with its texture unturned (SDL 2.26).
  for (const int corner : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + corner);
}

bool SdlRenderer::fillsOnFrame(const TextureEntry& entry) {
  return shortcuts_.fillTurned && frameFillable_ && coverage_ == nullptr && entry.texels.texels != nullptr &&
         SDL_GetRenderTarget(renderer_.get()) == nullptr;
}

void SdlRenderer::flushFills() {
  if (turnedFill_.empty()) return;
  SDL_Renderer* renderer = renderer_.get();
  // What SDL has queued lies under the fills.
  SDL_RenderFlush(renderer);
  SDL_Surface* surface = frameSurface();
  if (surface == nullptr) {
    turnedFill_.flush({}, {});  // nowhere to draw: the fills are dropped
    return;
  }
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  const PixelBox box = SDL_RectEmpty(&clip) ? PixelBox{0, 0, surface->w, surface->h}
                                            : PixelBox{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  turnedFill_.flush({static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h}, box);
  if (locked) SDL_UnlockSurface(surface);
}

void SdlRenderer::flushBatch() {
  flushFills();
  if (vertices_.empty()) return;
  if (batchSdlTexture_ == nullptr) SDL_SetRenderDrawBlendMode(renderer_.get(), batchBlend_);
  SDL_RenderGeometry(renderer_.get(), batchSdlTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++counts_.batches;
  if (coverage_ != nullptr && batchBlend_ != SDL_BLENDMODE_ADD) {
    // The same triangles in black over the coverage twin; the texture keeps its blend mode
    // (unblended only for opaque texels at full alpha, which cover the twin fully either way).
    for (SDL_Vertex& vertex : vertices_) vertex.color = {0, 0, 0, vertex.color.a};
    drawCoverage([&] {
      if (batchSdlTexture_ == nullptr) SDL_SetRenderDrawBlendMode(renderer_.get(), batchBlend_);
      SDL_RenderGeometry(renderer_.get(), batchSdlTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    });
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
