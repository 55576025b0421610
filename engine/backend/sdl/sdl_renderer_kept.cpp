// The kept picture: the frame's pixels over a car (or anything that changes little) kept as
// they stand under the lowest of its quads that still change, so that a frame redraws there
// from them and not again through the backdrop and the settled layers below.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.h"

namespace engine {
namespace {

// A quad counts as settled once it has stayed the same for this many frames: one that changes
// every other frame would otherwise have the picture kept again at every change.
constexpr std::uint64_t kSettleFrames = 4;

}  // namespace

void SdlRenderer::beginKeptPicture() {
  if (!recording_ || !savedPasses_.empty() || keptOpen_ || keptTo_ != 0) return;
  keptOpen_ = true;
  keptFrom_ = frameQuads_.size();
}

void SdlRenderer::endKeptPicture() {
  if (!keptOpen_ || !savedPasses_.empty()) return;
  keptOpen_ = false;
  keptTo_ = frameQuads_.size();
}

std::size_t SdlRenderer::keptQuadAt(std::size_t depth) const {
  return depth < plan_.quads.size() ? plan_.quads[depth] : keptTo_;
}

void SdlRenderer::planKept(std::vector<PixelBox>& regions) {
  plan_ = {};
  SDL_Surface* surface = frameSurface();
  const bool wanted =
      shortcuts_.keptPictures && keptTo_ > keptFrom_ && surface != nullptr && surface->format->BytesPerPixel == 4;
  PixelBox box;
  if (wanted) {
    for (std::size_t i = keptFrom_; i < keptTo_; ++i) box = box.united(items_[i].bounds);
    box = box.intersected({box_.x, box_.y, box_.x + box_.width, box_.y + box_.height})
              .intersected({0, 0, outputWidth_, outputHeight_});
  }
  // A region is cut along the box's edges (drawRegions): a quad drawn only whole, across one
  // of the cuts, would be drawn in parts.
  const bool splits = std::any_of(items_.begin(), items_.end(), [&](const DamageItem& item) {
    return !item.exactUnderClip && !box.contains(item.bounds) && item.bounds.y0 < box.y1 && box.y0 < item.bounds.y1;
  });
  bool hidden = false, clearHidden = false;
  const std::size_t first = firstShown(frameQuads_, hidden, clearHidden);
  if (box.empty() || splits) {
    kept_.valid = false;
    return;
  }
  plan_.box = box;
  // What lies under a quad that hides the whole picture is never drawn.
  for (std::size_t i = first; i < keptTo_; ++i) {
    if (items_[i].bounds.intersects(box)) plan_.quads.push_back(i);
  }
  if (plan_.quads.empty() || first > keptFrom_) {
    kept_.valid = false;
    return;
  }
  plan_.active = true;
  // The quads under the box that are the last frame's, from the lowest up.
  std::size_t same = 0;
  if (box == lastKeptBox_) {
    while (same < plan_.quads.size() && same < lastKeptQuads_.size()) {
      const DamageItem& now = items_[plan_.quads[same]];
      const DamageItem& before = lastItems_[lastKeptQuads_[same]];
      const RecordedQuad& a = lastFrameQuads_[lastKeptQuads_[same]];
      const RecordedQuad& b = frameQuads_[plan_.quads[same]];
      const bool unchanged = now.comparable && now.key == before.key && a.texture == b.texture && a.blend == b.blend &&
                             a.backdrop == b.backdrop && std::memcmp(&a.quad, &b.quad, sizeof(Quad)) == 0;
      // Something under the picture that changed (a bar filling beside the car) spoils only
      // the kept pixels under it, before and after: those are drawn anew and kept again.
      const bool beside =
          plan_.quads[same] < keptFrom_ && a.texture == b.texture && a.blend == b.blend && a.backdrop == b.backdrop;
      if (!unchanged && !beside) break;
      if (!unchanged) plan_.stale = plan_.stale.united(now.bounds.united(before.bounds).intersected(box));
      ++same;
    }
  }
  if (box != lastKeptBox_ || keptChangedAt_.size() != plan_.quads.size()) {
    keptChangedAt_.assign(plan_.quads.size(), frameNumber_);
  } else {
    // Past the first difference the lists cannot be matched one to one: all of it changed.
    std::fill(keptChangedAt_.begin() + static_cast<std::ptrdiff_t>(same), keptChangedAt_.end(), frameNumber_);
  }
  std::size_t settled = 0;
  while (settled < same && keptChangedAt_[settled] + kSettleFrames <= frameNumber_) ++settled;

  // The pixels kept still stand for what the quads under them draw.
  plan_.use = kept_.valid && kept_.box == box && kept_.depth <= same && kept_.depth > 0;
  if (!plan_.use) kept_.valid = false;
  if (!plan_.use) plan_.stale = {};
  if (!plan_.stale.empty()) regions.push_back(plan_.stale);
  if (settled > 0 && (!plan_.use || kept_.depth < settled)) {
    // Kept anew over the whole box: it is redrawn this frame.
    plan_.take = true;
    plan_.takeDepth = settled;
    plan_.taken.assign(static_cast<std::size_t>(box.area()), 0);
    regions.push_back(box);
  }
  if (plan_.take || !plan_.stale.empty()) {
    regions = DamageTracker::holdWhole(DamageTracker::merge(std::move(regions), DamageTracker::kMaxBoxes), items_,
                                       DamageTracker::kMaxBoxes, {0, 0, outputWidth_, outputHeight_});
  }
}

void SdlRenderer::finishKept() {
  if (plan_.take) {
    kept_.box = plan_.box;
    kept_.pixels.swap(plan_.taken);
    kept_.depth = plan_.takeDepth;
    kept_.valid = true;
  }
  if (plan_.active) {
    lastKeptQuads_ = plan_.quads;
    lastKeptBox_ = plan_.box;
  } else {
    lastKeptQuads_.clear();
    lastKeptBox_ = {};
    keptChangedAt_.clear();
  }
  plan_ = {};
  keptOpen_ = false;
  keptFrom_ = keptTo_ = 0;
}

void SdlRenderer::keepPixels(const PixelBox& piece, const PixelBox& box, std::vector<std::uint32_t>& into) {
  SDL_RenderFlush(renderer_.get());
  SDL_Surface* surface = frameSurface();
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
  const std::size_t width = static_cast<std::size_t>(box.x1 - box.x0);
  for (int y = piece.y0; y < piece.y1; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    std::copy(row + piece.x0, row + piece.x1,
              into.begin() + static_cast<std::ptrdiff_t>((y - box.y0) * width + (piece.x0 - box.x0)));
  }
  if (locked) SDL_UnlockSurface(surface);
}

void SdlRenderer::restorePixels(const PixelBox& piece, const PixelBox& box, const std::vector<std::uint32_t>& from) {
  SDL_RenderFlush(renderer_.get());
  SDL_Surface* surface = frameSurface();
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  const std::size_t width = static_cast<std::size_t>(box.x1 - box.x0);
  for (int y = piece.y0; y < piece.y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    const auto start = from.begin() + static_cast<std::ptrdiff_t>((y - box.y0) * width + (piece.x0 - box.x0));
    std::copy(start, start + (piece.x1 - piece.x0), row + piece.x0);
  }
  if (locked) SDL_UnlockSurface(surface);
  keptPixels_ += piece.area();
}

void SdlRenderer::drawPiece(const PixelBox& piece, std::size_t from, bool clear, bool refresh) {
  if (piece.empty()) return;
  SDL_Renderer* renderer = renderer_.get();
  region_ = piece;
  areaBackdrop_ = true;
  applyClip();
  if (clear) {
    const SDL_Rect rect{piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, &rect);
  }
  const bool takes = plan_.take && plan_.box.contains(piece);
  const std::size_t none = frameQuads_.size() + 1;
  const std::size_t takeAt = takes ? keptQuadAt(plan_.takeDepth) : none;
  const std::size_t refreshAt = refresh ? keptQuadAt(kept_.depth) : none;
  const auto keepAt = [&](std::size_t i) {
    if (i != takeAt && i != refreshAt) return;
    flushBatch();
    if (i == takeAt) keepPixels(piece, plan_.box, plan_.taken);
    if (i == refreshAt) keepPixels(piece, kept_.box, kept_.pixels);
  };
  for (std::size_t i = from; i < frameQuads_.size(); ++i) {
    keepAt(i);
    if (!items_[i].bounds.intersects(piece)) continue;
    issue(frameQuads_[i]);
  }
  flushBatch();
  keepAt(frameQuads_.size());
}

}  // namespace engine
