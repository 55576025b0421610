#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/scene/erase_mask.h"
#include "engine/scene/sprite.h"

namespace engine {

// A sprite whose image shows through an erase mask: what the mask has taken away is not drawn.
// The masked picture is an ordinary texture, reworked where the mask changed just before the
// sprite draws, so every renderer draws it as it draws any image. Without decoded pixels (a
// renderer that keeps none, a missing file) it draws its image whole.
class MaskedSprite : public Sprite {
 public:
  // The mask's cells, in texels, unless set: brushes are soft and many texels wide.
  static constexpr int kMaskCell = 4;

  static std::unique_ptr<MaskedSprite> create();

  const char* className() const override { return "MaskedSprite"; }

  // Shows the image of an asset file through a fresh mask of its size: nothing taken away. The
  // mask keeps cells of `maskCell` texels: coarser is cheaper, for brushes many cells wide.
  void setMaskedImage(const std::string& file, int maskCell = kMaskCell);
  // Takes away a soft round brush of `radius` points (world units, as the screen shows them)
  // swept from `worldFrom` to `worldTo`.
  void eraseAlong(Vec2 worldFrom, Vec2 worldTo, float radius);
  // The whole image shows again.
  void restoreMask();
  const EraseMask& mask() const { return mask_; }

 protected:
  void draw(Renderer& renderer, const Affine& toWorld) override;

 private:
  // Brings the masked texture up to date with the mask.
  void applyMask(Renderer& renderer);

  std::shared_ptr<Texture> source_;
  // The image with the mask applied, and the texture that shows it (made at the first change).
  Image masked_;
  std::shared_ptr<Texture> maskedTexture_;
  EraseMask mask_;
  std::vector<std::uint8_t> keptRow_;
};

}  // namespace engine
