// The coverage dots sample the car: with the selected car at rest, nearly every one of the 92
// dot points falls on an opaque pixel of that car's body image as the scene draws it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/image.h"
#include "wash/construction_tables.h"
#include "wash_fixture.h"

namespace {

using testing_support::WashTest;

class DotArtTest : public WashTest {};

// The alpha of `sprite`'s image under world point `p`; 0 outside the image.
int alphaUnder(const engine::Image& image, const engine::Sprite& sprite, engine::Vec2 p) {
  const engine::Vec2 local = sprite.convertToNodeSpace(p);
  const int x = static_cast<int>(std::floor(local.x));
  const int y = image.height - 1 - static_cast<int>(std::floor(local.y));  // image rows from the top
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  return image.pixel(x, y)[3];
}

TEST_F(DotArtTest, EveryCarCarriesItsCoverageDots) {
  // The lowest count a car's shape allows; the dots are the same for every car.
  const std::array<int, 6> atLeast{{0, 92, 90, 92, 91, 92}};
  for (int car = 1; car <= 5; ++car) {
    director().reset();
    startWash(car);
    advance(1.5);  // the slide-in has ended
    const std::string file = "Level_scrn_Car_" + std::to_string(car) + ".png";
    std::string error;
    const std::optional<engine::Image> image =
        engine::decodeImageFile(director().fileUtils().fullPathForFilename(file), &error);
    ASSERT_TRUE(image.has_value()) << error;
    int onBody = 0;
    std::string inTheAir;
    for (int k = 1; k <= wash::kCoverageDots; ++k) {
      const engine::Node* dot = view().maskDots(k);
      if (alphaUnder(*image, *view().carSprites(car),
                     dot->convertToWorldSpace({dot->contentSize().width / 2, dot->contentSize().height / 2})) > 128) {
        ++onBody;
      } else {
        inTheAir += " " + std::to_string(k);
      }
    }
    std::printf("car %d: %d of 92 dots on the body; off:%s\n", car, onBody, inTheAir.c_str());
    EXPECT_GE(onBody, atLeast[car]) << "car " << car << " leaves dots" << inTheAir << " in the air";
  }
}

}  // namespace
