#include "engine/scene/sprite.h"

#include <algorithm>
#include <fstream>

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
  waitingFile_.clear();
  texture_ = std::move(texture);
  setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::setTexture(const std::string& file) { setTexture(Director::instance().textureCache().load(file)); }

void Sprite::setTextureWhenShown(const std::string& file) {
  const std::string path = Director::instance().fileUtils().fullPathForFilename(file);
  std::ifstream in(path, std::ios::binary);
  const auto read = [&in](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
  };
  const std::optional<ImageHeader> header = path.empty() || !in ? std::nullopt : readImageHeader(read, nullptr);
  if (!header || header->format == ImageFormat::Unknown || header->width == 0 || header->height == 0) {
    // Loaded now, so that what is wrong with it is reported where it is asked for.
    setTexture(file);
    return;
  }
  texture_.reset();
  setContentSize({static_cast<float>(header->width), static_cast<float>(header->height)});
  waitingFile_ = file;
}

const std::shared_ptr<Texture>& Sprite::texture() const {
  if (!waitingFile_.empty()) {
    texture_ = Director::instance().textureCache().load(waitingFile_);
    waitingFile_.clear();
  }
  return texture_;
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) { drawRegion(renderer, toWorld, Rect{0, 0, 1, 1}); }

void Sprite::drawRegion(Renderer& renderer, const Affine& toWorld, const Rect& region) const {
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

  const Color3B tint = color();
  const Color4B vertexColor{tint.r, tint.g, tint.b, opacity()};
  // Texture v runs down the image; content y runs up.
  float u0 = region.minX(), u1 = region.maxX();
  if (flippedX_) {
    u0 = 1.0f - u0;
    u1 = 1.0f - u1;
  }
  const float vBottom = 1.0f - region.minY();
  const float vTop = 1.0f - region.maxY();
  Quad quad;
  quad.corners[0] = {toWorld.apply({local.minX(), local.minY()}), vertexColor, u0, vBottom};
  quad.corners[1] = {toWorld.apply({local.maxX(), local.minY()}), vertexColor, u1, vBottom};
  quad.corners[2] = {toWorld.apply({local.maxX(), local.maxY()}), vertexColor, u1, vTop};
  quad.corners[3] = {toWorld.apply({local.minX(), local.maxY()}), vertexColor, u0, vTop};
  renderer.drawQuad(quad, texture_->handle(), blend_);
}

std::unique_ptr<ProgressBar> ProgressBar::create(std::unique_ptr<Sprite> sprite) {
  auto bar = std::make_unique<ProgressBar>();
  bar->setAnchorPoint({0.5f, 0.5f});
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
    lo = std::max(lo, 0.0f);
  };
  fit(low.x, high.x);
  fit(low.y, high.y);
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void ProgressBar::draw(Renderer& renderer, const Affine& toWorld) {
  if (!sprite_ || percentage_ <= 0.0f) return;
  sprite_->setOpacity(opacity());
  sprite_->setColor(color());
  sprite_->drawRegion(renderer, toWorld, visibleRegion());
}

}  // namespace engine
