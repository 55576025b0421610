// The cars' dirt: three dirt layers per car, the selected car's five paint patches and water
// film, and the hidden copies whose boxes are the tools' hit areas.
#include <string>

#include "shell/globals.h"
#include "wash/car_images.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/dirt_tables.h"
#include "wash/shine_star_tables.h"

using shell::ScaleKind;
using namespace wash;

namespace {
// How far below its fill line the water film fades out, in the film image's pixels.
constexpr float kWaterFrontDepth = 30.0f;
// In the car's layer: the drops and the gloss lie over the dirt and the paint patches.
constexpr int kZCarDrops = 4;
constexpr int kZCarGloss = 5;
}  // namespace

void CarWashView::buildDirtSprites() {
  // Empty sprites now; setCarDirt gives them their images once everything is placed.
  auto addEmpty = [this]<class T = engine::Sprite>(engine::Node & parent, ScaleKind kind, int z) {
    auto sprite = T::create();
    applyScale(*sprite, kind);
    sprite->setPosition(kind == ScaleKind::InContainer ? engine::Vec2{kDirtStart.x, kDirtStart.y}
                                                       : design(kDirtStart.x, kDirtStart.y));
    return parent.addChild(std::move(sprite), z);
  };
  for (int k = 1; k <= kCarCount; ++k) {
    dirtLayer1[k] = addEmpty.operator()<engine::MaskedSprite>(*carLayers[k], ScaleKind::InContainer, 2);
    dirtLayer2[k] = addEmpty.operator()<engine::MaskedSprite>(*carLayers[k], ScaleKind::InContainer, 3);
    dirtLayer3[k] = addEmpty.operator()<engine::MaskedSprite>(*carLayers[k], ScaleKind::InContainer, 1);
    // Under the opaque background: never seen, only their boxes count.
    carArea[k] = addEmpty(*this, ScaleKind::Screen, kZCarArea);
    dirtLayer2Area[k] = addEmpty(*this, ScaleKind::Screen, kZDirtLayer2Area);
    dirtLayer3Area[k] = addEmpty(*this, ScaleKind::Screen, kZDirtLayer3Area);
  }
  if (!shell::isCar(car_)) return;
  for (int k = 1; k <= kPatchCount; ++k) {
    colourDirt[k] = addEmpty.operator()<engine::MaskedSprite>(*carLayers[car_], ScaleKind::InContainer, 3);
    colourDirtAreas[k] = place("CloseNormal.png", kDirtStart.x, kDirtStart.y, ScaleKind::Screen, kZColourDirtAreas, 0);
  }
}

void CarWashView::placeSelectedCar() {
  if (!shell::isCar(car_)) return;
  const int c = car_;
  const shell::CarRow& at = kCars[c];
  carSprites[c]->setPosition(at.body.x, at.body.y);
  dirtLayer1[c]->setPosition(at.dirt1.x, at.dirt1.y);
  dirtLayer2[c]->setPosition(at.dirt2.x, at.dirt2.y);
  dirtLayer3[c]->setPosition(at.dirt3.x, at.dirt3.y);
  carArea[c]->setPosition(design(at.dirt1.x, at.dirt1.y));
  dirtLayer2Area[c]->setPosition(design(at.dirt2.x, at.dirt2.y));
  dirtLayer3Area[c]->setPosition(design(at.dirt3.x, at.dirt3.y));

  auto film = engine::ProgressBar::create(engine::Sprite::create(carImage("Car%d_waterMask.png", c)));
  applyScale(*film, ScaleKind::Screen);
  film->setMidpoint({0.0f, 1.0f});
  film->setBarChangeRate({0.0f, 1.0f});  // fills downwards from the roof
  // The water's front runs down softly rather than as a hard line across the body.
  film->setSoftEdge(kWaterFrontDepth);
  film->setPercentage(0.0f);
  film->setPosition(design(at.body.x, at.body.y));
  waterMask[c] = addChild(std::move(film), 0);
  // The car, its dirt, drops, gloss and film change little from one frame to the next (a fade,
  // a stroke): the renderer keeps the picture of them and redraws only the layers that change.
  carLayers[c]->setOpensKeptPicture(true);
  waterMask[c]->setClosesKeptPicture(true);

  // What the later tools bring out on the body: drops until the dryer, the polish's gloss.
  auto drops = engine::MaskedSprite::create();
  drops->setMaskedImage(carImage("Car%d_drops.png", c), kDirtMaskCell);
  drops->setPosition(at.body.x, at.body.y);
  drops->setOpacity(0);
  drops->setVisible(false);  // until the shower wets the body
  carDrops = carLayers[c]->addChild(std::move(drops), kZCarDrops);
  auto gloss = engine::Sprite::create(carImage("Car%d_gloss.png", c));
  gloss->setPosition(at.body.x, at.body.y);
  gloss->setOpacity(0);
  gloss->setVisible(false);  // until the polish brings it up
  carGloss = carLayers[c]->addChild(std::move(gloss), kZCarGloss);
}

void CarWashView::placeColourDirtAndStars() {
  if (!shell::isCar(car_)) return;
  const int c = car_;
  for (int k = 1; k <= kPatchCount; ++k) colourDirt[k]->setColor(kPatchTints[k]);
  for (int k = 1; k <= kPatchCount; ++k) {
    colourDirt[k]->setPosition(kCars[c].patches[k].x, kCars[c].patches[k].y);
    colourDirtAreas[k]->setPosition(design(kCars[c].patchAreas[k].x, kCars[c].patchAreas[k].y));
  }
  for (int k = 1; k <= kSparkleCount; ++k) {
    shineStars[k]->setPosition(design(kCars[c].sparkles[k].x, kCars[c].sparkles[k].y));
  }
}

void CarWashView::setCarDirt() {
  // Only the selected car comes on screen: its layers keep their pixels for their masks; the
  // other cars load their pictures if ever shown.
  auto give = [this](engine::MaskedSprite& layer, int k, const std::string& file) {
    if (k == car_) {
      layer.setMaskedImage(file, kDirtMaskCell);
    } else {
      layer.setTextureWhenShown(file);
    }
  };
  auto giveArea = [this](engine::Sprite& area, int k, const std::string& file) {
    if (k == car_) {
      area.setTexture(file);
    } else {
      area.setTextureWhenShown(file);
    }
  };
  for (int k = 1; k <= kCarCount; ++k) give(*dirtLayer1[k], k, carImage("Car%d_dirt_1.png", k));
  for (int k = 1; k <= kCarCount; ++k) giveArea(*carArea[k], k, carImage("Car%d_dirt_1.png", k));
  for (int k = 1; k <= kCarCount; ++k) give(*dirtLayer2[k], k, carImage("Car%d_dirt_2.png", k));
  for (int k = 1; k <= kCarCount; ++k) giveArea(*dirtLayer2Area[k], k, carImage("Car%d_dirt_2.png", k));
  for (int k = 1; k <= kCarCount; ++k) give(*dirtLayer3[k], k, carImage("Car%d_dirt_3.png", k));
  for (int k = 1; k <= kCarCount; ++k) giveArea(*dirtLayer3Area[k], k, carImage("Car%d_dirt_3.png", k));
  if (!shell::isCar(car_)) return;
  for (int k = 1; k <= kPatchCount; ++k) colourDirt[k]->setMaskedImage(kPatchImages[k], kDirtMaskCell);
}
