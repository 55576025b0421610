/*
 * Draws images as textured quads, whole or in part. A sprite gets its texture at once, or keeps
 * only a file name and the size from the file's header until its first on-screen draw or a call to
 * texture() loads the picture. Sprite drawing ends in drawRegionWithCorners, which skips what
 * cannot be seen, loads a waiting picture and submits one quad. The progress bar owns a sprite,
 * passes its own colour and opacity to it, and has it draw the region its percentage selects, then
 * an optional fading band.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/image_header.h"
#include "engine/texture.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  return createWithTexture(Director::instance().textureCache().load(file));
}

std::unique_ptr<Sprite> Sprite::create() {
  auto sprite = std::make_unique<Sprite>();
  sprite->setAnchorPoint({0.5f, 0.5f});
  return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  auto sprite = create();
  sprite->setTexture(std::move(texture));
  return sprite;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  // Forgets any file still waiting; otherwise the next texture() call would load it over the image
  // given here.
  waitingFile_.clear();
  texture_ = std::move(texture);
  setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setTexture(const std::string& file) { setTexture(Director::instance().textureCache().load(file)); }

void Sprite::setTextureWhenShown(const std::string& file) {
  // The file the load will read (its 2x file where the screen wants one and it is there), so
  // that the size in points is the texture's own.
  const FileUtils& files = Director::instance().fileUtils();
  const auto [path, density] = Director::instance().textureCache().resolve(file);
  const std::unique_ptr<AssetStream> in = path.empty() ? nullptr : files.assetReader().open(path, nullptr);
  const auto read = [&in](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    // A short read counts as a failure, so a truncated header takes the load-at-once path below.
    return in->readAt(offset, out, count) == count;
  };
  const std::optional<ImageHeader> header = in ? readImageHeader(read, nullptr) : std::nullopt;
  if (!header || header->format == ImageFormat::Unknown || header->width == 0 || header->height == 0) {
    // Loaded now, so that what is wrong with it is reported where it is asked for.
    setTexture(file);
    return;
  }
  texture_.reset();
  // Density is the file's pixels per point: a 200x100 header at density 2 gives a 100x50 point
  // sprite.
  setContentSize({static_cast<float>(header->width) / static_cast<float>(density),
                  static_cast<float>(header->height) / static_cast<float>(density)});
  // Keeps the name as given, not the resolved path, since load() is given the same name when the
  // texture is set at once.
  waitingFile_ = file;
}

const std::shared_ptr<Texture>& Sprite::texture() const {
  // Const callers reach this while drawing, hence the mutable members. The name is cleared
  // whatever load() returns, so a file is tried once, and the content size stays as the header
  // gave it.
  if (!waitingFile_.empty()) {
    texture_ = Director::instance().textureCache().load(waitingFile_);
    waitingFile_.clear();
  }
  return texture_;
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) { drawRegion(renderer, toWorld, Rect{0, 0, 1, 1}); }

void Sprite::drawRegion(Renderer& renderer, const Affine& toWorld, const Rect& region) const {
  const Color3B tint = color();
  const Color4B colour{tint.r, tint.g, tint.b, opacity()};
  const Color4B corners[4] = {colour, colour, colour, colour};
  drawRegionWithCorners(renderer, toWorld, region, corners);
}

void Sprite::drawFadedRegion(Renderer& renderer, const Affine& toWorld, const Rect& region,
                             const float (&fade)[4]) const {
  const Color3B tint = color();
  Color4B corners[4];
  for (int corner = 0; corner < 4; ++corner) {
    // Clamping keeps the product between 0 and the node's opacity, so the cast cannot wrap: fade
    // 0.5 at opacity 255 is 127.5, rounded to 128.
    const float alpha = std::clamp(fade[corner], 0.0f, 1.0f) * static_cast<float>(opacity());
    corners[corner] = Color4B{tint.r, tint.g, tint.b, static_cast<std::uint8_t>(std::lround(alpha))};
  }
  drawRegionWithCorners(renderer, toWorld, region, corners);
}

void Sprite::drawRegionWithCorners(Renderer& renderer, const Affine& toWorld, const Rect& region,
                                   const Color4B (&corners)[4]) const {
  // Looks at the waiting name instead of calling texture(), which would load the picture before
  // the on-screen test below.
  if ((!texture_ && waitingFile_.empty()) || opacity() == 0 || region.size.width <= 0.0f ||
      region.size.height <= 0.0f) {
    return;
  }
  const Size size = contentSize();
  const Rect local{region.minX() * size.width, region.minY() * size.height, region.size.width * size.width,
                   region.size.height * size.height};
  const Size visible = Director::instance().visibleSize();
  if (!toWorld.applyToRect(local).intersectsRect(Rect{0, 0, visible.width, visible.height})) return;
  // On screen at last: the picture is needed now.
  if (!texture()) return;

  // Texture v runs down the image; content y runs up.
  float u0 = region.minX(), u1 = region.maxX();
  // Only the texture coordinates are mirrored, not the positions: region x 0..0.25 stays at the
  // left of the node but samples u from 1 down to 0.75.
  if (flippedX_) {
    u0 = 1.0f - u0;
    u1 = 1.0f - u1;
  }
  const float vBottom = 1.0f - region.minY();
  const float vTop = 1.0f - region.maxY();
  Quad quad;
  quad.corners[0] = {toWorld.apply({local.minX(), local.minY()}), corners[0], u0, vBottom};
  quad.corners[1] = {toWorld.apply({local.maxX(), local.minY()}), corners[1], u1, vBottom};
  quad.corners[2] = {toWorld.apply({local.maxX(), local.maxY()}), corners[2], u1, vTop};
  quad.corners[3] = {toWorld.apply({local.minX(), local.maxY()}), corners[3], u0, vTop};
  renderer.drawQuad(quad, texture_->handle(), blend_);
}

std::unique_ptr<ProgressBar> ProgressBar::create(std::unique_ptr<Sprite> sprite) {
  auto bar = std::make_unique<ProgressBar>();
  bar->setAnchorPoint({0.5f, 0.5f});
  // Must come before the move, which empties `sprite`.
  if (sprite) bar->setContentSize(sprite->contentSize());
  bar->sprite_ = std::move(sprite);
  return bar;
}

void ProgressBar::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressBar::visibleRegion() const {
  const float alpha = percentage_ / 100.0f;
  // Along a changing axis the shown span is alpha wide; along a fixed axis it is whole.
  const Vec2 halfSpan{((1.0f - changeRate_.x) + alpha * changeRate_.x) * 0.5f,
                      ((1.0f - changeRate_.y) + alpha * changeRate_.y) * 0.5f};
  // With midpoint x 0, rate 1 and 40%, the half span is 0.2, so -0.2..0.2 slides to 0..0.4.
  // Midpoint 1 gives 0.8..1.2, which slides to 0.6..1, and midpoint 0.5 needs no slide: 0.3..0.7.
  Vec2 low = midpoint_ - halfSpan;
  Vec2 high = midpoint_ + halfSpan;
  // Keep the span inside the image by sliding it, so a bar at an edge grows from that edge.
  auto fit = [](float& lo, float& hi) {
    if (lo < 0.0f) {
      hi += -lo;
      lo = 0.0f;
    }
    if (hi > 1.0f) {
      lo -= hi - 1.0f;
      hi = 1.0f;
    }
    // A span wider than the image would still start below 0 after both slides.
    lo = std::max(lo, 0.0f);
  };
  fit(low.x, high.x);
  fit(low.y, high.y);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void ProgressBar::draw(Renderer& renderer, const Affine& toWorld) {
  if (!sprite_ || percentage_ <= 0.0f) return;
  // Overwrites whatever opacity and colour were set on the sprite itself, at each draw.
  sprite_->setOpacity(opacity());
  sprite_->setColor(color());
  const Rect shown = visibleRegion();
  sprite_->drawRegion(renderer, toWorld, shown);
  const Size size = contentSize();
  if (softEdge_ <= 0.0f || percentage_ >= 100.0f || size.width <= 0.0f || size.height <= 0.0f) return;
  // The fade beyond the growing end: opaque where the bar ends, clear `softEdge_` further on.
  const bool vertical = changeRate_.x == 0.0f && changeRate_.y != 0.0f;
  const bool horizontal = changeRate_.y == 0.0f && changeRate_.x != 0.0f;
  const float mid = vertical ? midpoint_.y : midpoint_.x;
  // The band needs a single growing end: one changing axis, and a midpoint exactly on an edge.
  if ((!vertical && !horizontal) || (mid != 0.0f && mid != 1.0f)) return;
  // Converts content units to a fraction of the image: a soft edge of 20 on a bar 200 wide is 0.1,
  // so at 40% from the left the band covers 0.4..0.5.
  const float depth = softEdge_ / (vertical ? size.height : size.width);
  const bool growsUp = mid == 0.0f;
  const float start = vertical ? (growsUp ? shown.maxY() : shown.minY()) : (growsUp ? shown.maxX() : shown.minX());
  // Near the full bar the band is cut at the image's edge but still fades to clear there, only
  // more steeply: at 95% with depth 0.1 it spans 0.95..1.
  const float end = std::clamp(growsUp ? start + depth : start - depth, 0.0f, 1.0f);
  const float low = std::min(start, end), high = std::max(start, end);
  if (high - low <= 0.0f) return;
  // Corners bottom-left, bottom-right, top-right, top-left; the far end of the band is clear.
  const float lowFade = growsUp ? 1.0f : 0.0f, highFade = 1.0f - lowFade;
  if (vertical) {
    // Growing up, the bottom pair is opaque and the top pair clear; with midpoint 1 they swap. The
    // horizontal case below pairs the left corners (first and last) and the right ones instead.
    const float fade[4] = {lowFade, lowFade, highFade, highFade};
    sprite_->drawFadedRegion(renderer, toWorld, Rect{shown.minX(), low, shown.size.width, high - low}, fade);
  } else {
    const float fade[4] = {lowFade, highFade, highFade, lowFade};
    sprite_->drawFadedRegion(renderer, toWorld, Rect{low, shown.minY(), high - low, shown.size.height}, fade);
  }
}

}  // namespace engine
