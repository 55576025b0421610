#include "engine/scene/masked_sprite.h"

#include <cmath>

#include "engine/director.h"
#include "engine/texture.h"

namespace engine {

std::unique_ptr<MaskedSprite> MaskedSprite::create() {
  auto sprite = std::make_unique<MaskedSprite>();
  sprite->setAnchorPoint({0.5f, 0.5f});
  return sprite;
}

void MaskedSprite::setMaskedImage(const std::string& file) {
  source_ = Director::instance().textureCache().loadWithPixels(file);
  maskedTexture_.reset();
  masked_ = Image{};
  setTexture(source_);
  mask_ = EraseMask(source_->width(), source_->height());
}

void MaskedSprite::eraseAlong(Vec2 worldFrom, Vec2 worldTo, float radius) {
  if (mask_.width() == 0) return;
  // Texels are content units; the mask counts rows from the top.
  const Vec2 from = convertToNodeSpace(worldFrom);
  const Vec2 to = convertToNodeSpace(worldTo);
  const Vec2 across = convertToNodeSpace(worldFrom + Vec2{radius, 0.0f}) - from;
  const Vec2 up = convertToNodeSpace(worldFrom + Vec2{0.0f, radius}) - from;
  // A scaled node takes the mean of its two axes, so the dab stays round on the screen for
  // the game's near-uniform scales.
  const float texels = 0.5f * (std::hypot(across.x, across.y) + std::hypot(up.x, up.y));
  const float h = static_cast<float>(mask_.height());
  mask_.eraseStroke({from.x, h - from.y}, {to.x, h - to.y}, texels);
}

void MaskedSprite::restoreMask() {
  // Texels come back: the masked texture starts again from the whole image at the next change.
  mask_.restore();
  mask_.clearChanges();
  maskedTexture_.reset();
  masked_ = Image{};
  if (source_) setTexture(source_);
}

void MaskedSprite::applyMask(Renderer& renderer) {
  const TexelRect changed = mask_.changed();
  const Image* pixels = source_ ? source_->pixels() : nullptr;
  if (changed.isEmpty() || pixels == nullptr || source_->handle() == 0) return;
  mask_.clearChanges();
  if (!maskedTexture_) {
    masked_ = *pixels;
    const TexelRect whole{0, 0, pixels->width, pixels->height};
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) {
        std::uint8_t& alpha = masked_.rgba[(static_cast<std::size_t>(y) * whole.width + x) * 4 + 3];
        alpha = static_cast<std::uint8_t>((alpha * mask_.kept(x, y) + 127) / 255);
      }
    }
    maskedTexture_ = std::make_shared<Texture>(source_->path() + "#masked", pixels->width, pixels->height,
                                               renderer.createTexture(masked_), false);
    setTexture(maskedTexture_);
    return;
  }
  for (int y = changed.y; y < changed.y + changed.height; ++y) {
    for (int x = changed.x; x < changed.x + changed.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * pixels->width + x) * 4 + 3;
      masked_.rgba[i] = static_cast<std::uint8_t>((pixels->rgba[i] * mask_.kept(x, y) + 127) / 255);
    }
  }
  renderer.updateTexture(maskedTexture_->handle(), masked_, changed);
}

void MaskedSprite::draw(Renderer& renderer, const Affine& toWorld) {
  if (opacity() != 0) applyMask(renderer);
  Sprite::draw(renderer, toWorld);
}

}  // namespace engine
