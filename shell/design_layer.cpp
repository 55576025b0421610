/*
 * Fits the 1024 x 768 design to the visible size: init() derives one ratio per axis, and the
 * placing helpers use them for positions and scales. It must run before anything is placed, since
 * both ratios start at 0 and would shrink a screen-scaled sprite to nothing at the origin.
 */
#include "shell/design_layer.h"

#include "engine/director.h"
#include "shell/design_space.h"

namespace shell {

bool DesignLayer::init() {
  if (!Layer::init()) return false;
  const engine::Size visible = engine::Director::instance().visibleSize();
  // A 1280 x 768 view gives 1.25 and 1.0; buttons of kind Mean then take 1.125 on both axes and
  // keep their shape.
  SCALE_RATIO_X = visible.width / kDesignWidth;
  SCALE_RATIO_Y = visible.height / kDesignHeight;
  return true;
}

void DesignLayer::applyScale(engine::Node& node, ScaleKind kind) const {
  switch (kind) {
    case ScaleKind::Screen:
      node.setScale(SCALE_RATIO_X, SCALE_RATIO_Y);
      break;
    case ScaleKind::Mean:
      node.setScale(meanScale());
      break;
    case ScaleKind::TwiceScreen:
      node.setScale(2.0f * SCALE_RATIO_X, 2.0f * SCALE_RATIO_Y);
      break;
    case ScaleKind::Zero:
      node.setScale(0.0f);
      break;
    case ScaleKind::InContainer:
      node.setScale(1.0f);
      break;
  }
}

engine::Sprite* DesignLayer::place(engine::Node& parent, const std::string& file, float x, float y, ScaleKind kind,
                                   int z, std::uint8_t opacity) {
  auto sprite = engine::Sprite::create(file);
  applyScale(*sprite, kind);
  // Only an InContainer point stays unmultiplied, because the container's own scale already
  // applies the ratios.
  sprite->setPosition(kind == ScaleKind::InContainer ? engine::Vec2{x, y} : design(x, y));
  sprite->setOpacity(opacity);
  return parent.addChild(std::move(sprite), z);
}

engine::Sprite* DesignLayer::placeWhenShown(engine::Node& parent, const std::string& file, float x, float y,
                                            ScaleKind kind, int z) {
  auto sprite = engine::Sprite::create();
  sprite->setTextureWhenShown(file);
  applyScale(*sprite, kind);
  sprite->setPosition(kind == ScaleKind::InContainer ? engine::Vec2{x, y} : design(x, y));
  return parent.addChild(std::move(sprite), z);
}

bool DesignLayer::isTapped(const engine::Node* button, engine::Vec2 p) {
  return button != nullptr && button->opacity() == 255 && button->boundingBox().containsPoint(p);
}

}  // namespace shell
