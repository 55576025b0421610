// The cars not in the wash: their objects are all there, with the sizes of their images, but
// their pictures stay unloaded while the wash plays, and load as soon as one is asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/texture.h"
#include "wash/car_images.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;
using wash::carImage;

class CarPicturesTest : public WashTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarPicturesTest, OnlyTheCarInTheWashHoldsItsPictures) {
  const int chosen = GetParam();
  ASSERT_NE(startWash(chosen), nullptr);
  advance(3.0);  // the car has slid in and the panel popped
  engine::TextureCache& cache = director().textureCache();
  for (int car = 1; car <= 5; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    const bool inWash = car == chosen;
    for (const char* pattern : {"Level_scrn_Car_%d.png", "Car%d_dirt_1.png", "Car%d_dirt_2.png", "Car%d_dirt_3.png"}) {
      EXPECT_EQ(cache.contains(carImage(pattern, car)), inWash) << pattern;
    }
    for (const engine::Sprite* sprite : std::initializer_list<const engine::Sprite*>{
             view().carSprites(car), view().dirtLayer1(car), view().dirtLayer2(car), view().dirtLayer3(car),
          view().carArea(car), view().dirtLayer2Area(car), view().dirtLayer3Area(car)}) {
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->isTextureWaiting(), !inWash);
      EXPECT_GT(sprite->contentSize().width, 0.0f) << "the box is there before the picture";
    }
  }
  // Asked for, a waiting picture loads, at the size the box already had.
  const int other = chosen % 5 + 1;
  const engine::Size box = view().dirtLayer2(other)->contentSize();
  const std::shared_ptr<engine::Texture>& picture = view().dirtLayer2(other)->texture();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->isPlaceholder());
  EXPECT_EQ(picture->size(), box);
  EXPECT_TRUE(cache.contains(carImage("Car%d_dirt_2.png", other)));
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarPicturesTest, ::testing::Range(1, 6));

}  // namespace
