#pragma once

#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace shell {

// How a placed image is scaled from the 1024 x 768 design to the visible size.
enum class ScaleKind {
  Screen,       // x by SCALE_RATIO_X, y by SCALE_RATIO_Y (backdrops, cars, most sprites)
  Mean,         // uniformly by the mean of the two ratios (buttons)
  TwiceScreen,  // twice the screen scale (the wash's coverage dots)
  Zero,         // scale 0: grows in later
  InContainer,  // scale 1 at an unmultiplied point: a child of a container that is itself at screen scale
};

// The root layer of every game scene: the two scale ratios, read once from the visible size by
// init(), and the helpers that place, park and hit-test in design units.
class DesignLayer : public engine::Layer {
 public:
  // The base layer's set-up, then the ratios from the visible size.
  bool init() override;

  // Visible width / 1024 and visible height / 768.
  float SCALE_RATIO_X = 0.0f;
  float SCALE_RATIO_Y = 0.0f;

  // The uniform scale of buttons.
  float meanScale() const { return (SCALE_RATIO_X + SCALE_RATIO_Y) / 2.0f; }
  // A design point in visible points.
  engine::Vec2 design(float x, float y) const { return {x * SCALE_RATIO_X, y * SCALE_RATIO_Y}; }
  // Sets `node`'s x and y scale to `kind`.
  void applyScale(engine::Node& node, ScaleKind kind) const;
  // Makes the image `file` and adds it to `parent` at design point (x, y) with scale `kind`,
  // z-order `z` and opacity `opacity`. Returns the sprite, owned by `parent`.
  engine::Sprite* place(engine::Node& parent, const std::string& file, float x, float y, ScaleKind kind, int z = 0,
                        std::uint8_t opacity = 255);
  // As above, into this layer.
  // As place, the image loaded only once the sprite first shows (Sprite::setTextureWhenShown).
  engine::Sprite* placeWhenShown(engine::Node& parent, const std::string& file, float x, float y, ScaleKind kind,
                                 int z = 0);
  engine::Sprite* place(const std::string& file, float x, float y, ScaleKind kind, int z = 0,
                        std::uint8_t opacity = 255) {
    return place(*this, file, x, y, kind, z, opacity);
  }
  // Moves `node` at once to a far design point where it exists but is never seen.
  void park(engine::Node& node, float x, float y) const { node.setPosition(design(x, y)); }

  // A button reacts when its box contains `p` (in its parent's space) and its opacity is exactly
  // 255; 254 or 150 mark a disabled button. A null button is never tapped.
  static bool isTapped(const engine::Node* button, engine::Vec2 p);
};

}  // namespace shell
