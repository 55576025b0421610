/*
 * Turns design coordinates into sprites on the visible screen, with position and art both scaled
 * by the caller's ratios. Each new sprite is moved into its parent, which owns it from then on.
 */
#include "shell/design_space.h"

#include "engine/director.h"
#include "engine/scene/sprite.h"

namespace shell {

ScaleRatios currentScaleRatios() {
  const engine::Size visible = engine::Director::instance().visibleSize();
  // A visible size of 2048 x 768 gives 2.0 and 1.0.
  return {visible.width / kDesignWidth, visible.height / kDesignHeight};
}

engine::Sprite* addScreenScaled(engine::Node& parent, const std::string& file, float x, float y,
                                const ScaleRatios& ratios, int z) {
  auto sprite = engine::Sprite::create(file);
  sprite->setScale(ratios.x, ratios.y);
  sprite->setPosition(ratios.point(x, y));
  return parent.addChild(std::move(sprite), z);
}

engine::Sprite* addButton(engine::Node& parent, const std::string& file, float x, float y, const ScaleRatios& ratios,
                          int z) {
  auto sprite = engine::Sprite::create(file);
  // One factor for both axes keeps the art's proportions where the two ratios differ.
  sprite->setScale(ratios.mean());
  sprite->setPosition(ratios.point(x, y));
  return parent.addChild(std::move(sprite), z);
}

}  // namespace shell
