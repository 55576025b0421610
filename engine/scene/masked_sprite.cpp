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

void MaskedSprite::setMaskedImage(const std::string& file, int maskCell) {
  source_ = Director::instance().textureCache().loadWithPixels(file);
  maskedTexture_.reset();
  masked_ = Image{};
  setTexture(source_);
  // The mask covers the image's texels, in cells of the same size in points at any density,
  // so brushes take away the same share of a layer whichever file it came from.
  mask_ = EraseMask(source_->width(), source_->height(), maskCell * source_->density());
}

void MaskedSprite::eraseAlong(Vec2 worldFrom, Vec2 worldTo, float radius) {
  if (mask_.width() == 0) return;
  // The mask counts rows from the top.
  const Vec2 from = convertToNodeSpace(worldFrom);
  const Vec2 to = convertToNodeSpace(worldTo);
  const Vec2 across = convertToNodeSpace(worldFrom + Vec2{radius, 0.0f}) - from;
  const Vec2 up = convertToNodeSpace(worldFrom + Vec2{0.0f, radius}) - from;
  // A scaled node takes the mean of its two axes, so the dab stays round on the screen for
  // the game's near-uniform scales.
  // Content units are points; a 2x image has two texels a point.
  const float density = source_ ? static_cast<float>(source_->density()) : 1.0f;
  const float texels = 0.5f * (std::hypot(across.x, across.y) + std::hypot(up.x, up.y)) * density;
  const float h = static_cast<float>(mask_.height());
  mask_.eraseStroke({from.x * density, h - from.y * density}, {to.x * density, h - to.y * density}, texels);
}

void MaskedSprite::restoreMask() {
  // Texels come back: the masked texture starts again from the whole image at the next change.
  mask_.restore();
  mask_.clearChanges();
  // A texture update may not bring back texels that were clear when the texture was made, so the
  // old texture is dropped instead of updated.
  maskedTexture_.reset();
  masked_ = Image{};
  if (source_) setTexture(source_);
}

void MaskedSprite::applyMask(Renderer& renderer) {
  const TexelRect changed = mask_.changed();
  const Image* pixels = source_ ? source_->pixels() : nullptr;
  if (changed.isEmpty() || pixels == nullptr || source_->handle() == 0) return;
  mask_.clearChanges();
  const bool first = !maskedTexture_;
  const TexelRect area = first ? TexelRect{0, 0, pixels->width, pixels->height} : changed;
  if (first) masked_ = *pixels;
  keptRow_.resize(static_cast<std::size_t>(area.width));
  for (int y = area.y; y < area.y + area.height; ++y) {
    mask_.keptRow(area.x, y, area.width, keptRow_.data());
    const std::size_t start = (static_cast<std::size_t>(y) * pixels->width + area.x) * 4 + 3;
    const std::uint8_t* from = &pixels->rgba[start];
    std::uint8_t* to = &masked_.rgba[start];
    for (int i = 0; i < area.width; ++i, from += 4, to += 4) {
      *to = static_cast<std::uint8_t>((*from * keptRow_[static_cast<std::size_t>(i)] + 127) / 255);
    }
  }
  if (first) {
    maskedTexture_ = std::make_shared<Texture>(source_->path() + "#masked", pixels->width, pixels->height,
                                               renderer.createTexture(masked_), false, source_->density());
    setTexture(maskedTexture_);
    return;
  }
  renderer.updateTexture(maskedTexture_->handle(), masked_, changed);
}

void MaskedSprite::draw(Renderer& renderer, const Affine& toWorld) {
  if (opacity() != 0) applyMask(renderer);
  Sprite::draw(renderer, toWorld);
}

}  // namespace engine
