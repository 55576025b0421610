#pragma once

#include <memory>
#include <string>

#include "engine/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// A node that shows an image; its content size is the image's size. Anchor (0.5, 0.5).
class Sprite : public Node {
 public:
  // The image of an asset file (a missing file shows the placeholder and logs one error).
  static std::unique_ptr<Sprite> create(const std::string& file);
  // An empty sprite: no image, size 0, draws nothing until given one.
  static std::unique_ptr<Sprite> create();
  static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

  const char* className() const override { return "Sprite"; }

  // Changes the image; the content size follows it.
  void setTexture(std::shared_ptr<Texture> texture);
  void setTexture(const std::string& file);
  // The image of `file`, loaded only once it is needed: when the sprite first draws on screen
  // or someone asks for its texture. Until then the sprite holds no picture, only the size its
  // file's header gives (a file whose header cannot be read loads at once).
  void setTextureWhenShown(const std::string& file);
  // Loads the image waiting to be shown, if any.
  const std::shared_ptr<Texture>& texture() const;
  // True while the sprite's image waits to be shown.
  bool isTextureWaiting() const { return !waitingFile_.empty(); }

  // Mirrors the image left to right; the bounding box does not change.
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode blendMode() const { return blend_; }

  // Draws the part `region` of the image (fractions 0..1 of its size, origin bottom-left) with
  // the transform `toWorld`; skips it when it would be invisible or wholly off-screen.
  void drawRegion(Renderer& renderer, const Affine& toWorld, const Rect& region) const;
  // As drawRegion, with the opacity of each corner (bottom-left, bottom-right, top-right,
  // top-left) scaled by `fade` (0..1), so the region fades across itself.
  void drawFadedRegion(Renderer& renderer, const Affine& toWorld, const Rect& region, const float (&fade)[4]) const;

 protected:
  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  // The quad of `region` with the colours of its corners (bottom-left, bottom-right, top-right,
  // top-left).
  void drawRegionWithCorners(Renderer& renderer, const Affine& toWorld, const Rect& region,
                             const Color4B (&corners)[4]) const;

  // The picture is made on first need, also from const code that draws.
  mutable std::shared_ptr<Texture> texture_;
  mutable std::string waitingFile_;
  bool flippedX_ = false;
  BlendMode blend_ = BlendMode::Alpha;
};

// A bar-type progress indicator over a sprite's image: shows the part that the percentage
// and the bar's midpoint and change rate select.
class ProgressBar : public Node {
 public:
  static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite);

  const char* className() const override { return "ProgressBar"; }

  // Where the bar starts, as fractions of the image (0, 0) = bottom-left.
  void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
  Vec2 midpoint() const { return midpoint_; }
  // Which axes the bar grows along: (1, 0) horizontal, (0, 1) vertical.
  void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
  Vec2 barChangeRate() const { return changeRate_; }
  // Clamped to 0..100.
  void setPercentage(float percentage);
  // Past the bar's growing end, the image goes on fading out over `depth` content units instead
  // of being cut (0: a hard cut). For bars that grow from one edge along one axis.
  void setSoftEdge(float depth) { softEdge_ = depth; }
  float softEdge() const { return softEdge_; }
  float percentage() const { return percentage_; }
  Sprite* sprite() const { return sprite_.get(); }
  // The part of the image shown now, as fractions of its size.
  Rect visibleRegion() const;

 protected:
  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  std::unique_ptr<Sprite> sprite_;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1.0f, 1.0f};
  float percentage_ = 0.0f;
  float softEdge_ = 0.0f;
};

}  // namespace engine
