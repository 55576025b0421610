// A sprite stretched far past the picture (a particle grown to thousands of points) draws only
// what shows: the right texels in the right pixels, without SDL's scratch copy of its whole
// size (which runs to gigabytes here and would not fit under the address sanitizer).
#include <cmath>
#include <set>

#include "render_support.h"

namespace {

constexpr int kSide = 64;

// Each texel says where it is: red 4 x column, green 4 x row from the top.
engine::Image positionImage() {
  engine::Image image = render_support::solidImage(kSide, kSide, {0, 0, 160, 255});
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      p[0] = static_cast<std::uint8_t>(4 * x);
      p[1] = static_cast<std::uint8_t>(4 * y);
    }
  }
  return image;
}

// The texels a pixel centre at `offset` pixels from the sprite's first edge may show, `scale`
// pixels a texel: the one it lies in, and its neighbour when it lies within a pixel of an edge;
// -1 stands for outside the sprite.
std::set<int> texelsAt(double offset, double scale, bool flip) {
  std::set<int> texels;
  for (const double nudge : {-1.0, 0.0, 1.0}) {
    const int texel = static_cast<int>(std::floor((offset + nudge) / scale));
    texels.insert(texel < 0 || texel >= kSide ? -1 : flip ? kSide - 1 - texel : texel);
  }
  return texels;
}

struct HugeCase {
  const char* name;
  float scale;
  bool flipX;
  // Where the sprite's centre stands, in pixels from the picture's centre.
  float dx;
  float dy;
};

class HugeSpriteTest : public render_support::RenderTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeSpriteTest, ShowsTheTexelsUnderEachPixel) {
  const HugeCase& c = GetParam();
  writeImage("huge.png", positionImage());
  engine::Scene* scene = runScene();
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create("huge.png");
  const float x = kWidth / 2.0f + c.dx;
  const float y = kHeight / 2.0f + c.dy;
  sprite->setPosition(x, y);
  sprite->setScale(c.scale);
  sprite->setFlippedX(c.flipX);
  scene->addChild(std::move(sprite));

  const engine::Image frame = drawFrame();
  ASSERT_EQ(frame.width, kWidth);
  const double half = kSide / 2.0 * c.scale;
  int wrong = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const engine::Color4B got = render_support::pixelUp(frame, px, py);
      const std::set<int> columns = texelsAt(px + 0.5 - (x - half), c.scale, c.flipX);
      const std::set<int> rows = texelsAt((y + half) - (py + 0.5), c.scale, false);
      const bool background = got.r == 0 && got.g == 0 && got.b == 0 && (columns.count(-1) == 1 || rows.count(-1) == 1);
      const bool right =
          background || (got.b == 160 && columns.count(got.r / 4) == 1 && rows.count(got.g / 4) == 1);
      if (!right && ++wrong <= 5) {
        ADD_FAILURE() << c.name << ": pixel (" << px << ", " << py << ") up shows texel (" << got.r / 4 << ", "
                      << got.g / 4 << ") blue " << int(got.b);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // Still one quad as far as the frame's counts go.
  EXPECT_EQ(renderer_->lastFrameCounts().blits, 1);
}

// The sprite's middle, where four texels meet, is in the picture. Scale 300 makes a 19200-pixel square (1.4 GB as one scratch image); scale 4000, 256000 pixels.
INSTANTIATE_TEST_SUITE_P(Scales, HugeSpriteTest,
                         ::testing::Values(HugeCase{"scale 300", 300.0f, false, 17.0f, -53.0f},
                                           HugeCase{"scale 300 mirrored", 300.0f, true, -41.0f, 29.0f},
                                           HugeCase{"scale 4000", 4000.0f, false, -100.5f, 70.0f},
                                           HugeCase{"scale 12.5 past one corner", 12.5f, false, 420.0f, 300.0f}),
                         [](const ::testing::TestParamInfo<HugeCase>& param) { return "Case" + std::to_string(param.index); });

}  // namespace
