// Our own fill of turned quads: where it puts a quad, and that any clip (or thread's band of
// rows) gives exactly the pixels the whole fill gives there.
#include "engine/backend/sdl/turned_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::PixelBox;
using engine::PixelPlane;
using engine::TexelPlane;

constexpr int kSide = 160;

// A square of `side` points at (x, y), turned by `degrees`, showing the whole texture.
engine::Quad turnedSquare(float x, float y, float side, float degrees, engine::Color4B color) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians) * side * 0.5f, s = std::sin(radians) * side * 0.5f;
  engine::Quad quad;
  // Bottom-left, bottom-right, top-right, top-left, turned clockwise on screen (y up).
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const float cx = corners[i][0], cy = corners[i][1];
    quad.corners[i] = {{x + cx * c + cy * s, y - cx * s + cy * c}, color, uv[i][0], uv[i][1]};
  }
  return quad;
}

struct Texture {
  std::vector<std::uint32_t> texels;
  TexelPlane plane;
};

// A 16 x 16 texture: opaque quadrants of four colours, its outer ring half clear.
Texture quadrants() {
  Texture t;
  t.texels.resize(16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t colour = (x < 8 ? 0xff0000u : 0x00ff00u) | (y < 8 ? 0x0000ffu : 0u);
      const std::uint32_t alpha = (x == 0 || y == 0 || x == 15 || y == 15) ? 128u : 255u;
      t.texels[static_cast<std::size_t>(y) * 16 + x] = alpha << 24 | colour;
    }
  }
  t.plane = {t.texels.data(), 16, 16, 16, true};
  return t;
}

std::vector<std::uint32_t> fill(const std::vector<PixelBox>& clips, engine::BlendMode blend) {
  const Texture texture = quadrants();
  const engine::Letterbox box = engine::Letterbox::fit({kSide, kSide}, kSide, kSide);
  std::vector<std::uint32_t> pixels(kSide * kSide, 0xff202020u);
  const PixelPlane target{pixels.data(), kSide, kSide, kSide};
  for (const PixelBox& clip : clips) {
    engine::TurnedFill fill;
    for (int i = 0; i < 40; ++i) {
      const auto f = static_cast<float>(i);
      const engine::Quad quad = turnedSquare(20.0f + 3.1f * f, 30.0f + 2.3f * f, 10.0f + 1.7f * f, 9.5f * f,
                                             {255, 255, 255, static_cast<std::uint8_t>(100 + 3 * i)});
      EXPECT_TRUE(fill.add(quad, box, texture.plane, blend));
    }
    fill.flush(target, clip);
  }
  return pixels;
}

TEST(TurnedFill, AnyClipGivesThePixelsOfTheWholeFill) {
  const PixelBox whole{0, 0, kSide, kSide};
  const struct {
    const char* name;
    std::vector<PixelBox> clips;
  } splits[] = {
      {"two bands of rows, as two threads", {{0, 0, kSide, 77}, {0, 77, kSide, kSide}}},
      {"four columns", {{0, 0, 41, kSide}, {41, 0, 90, kSide}, {90, 0, 123, kSide}, {123, 0, kSide, kSide}}},
      {"a grid of odd cells",
       {{0, 0, 57, 61}, {57, 0, kSide, 61}, {0, 61, 13, kSide}, {13, 61, 101, kSide}, {101, 61, kSide, kSide}}},
  };
  for (const engine::BlendMode blend : {engine::BlendMode::Alpha, engine::BlendMode::Additive}) {
    const std::vector<std::uint32_t> expected = fill({whole}, blend);
    for (const auto& split : splits) {
      SCOPED_TRACE(split.name);
      EXPECT_EQ(fill(split.clips, blend), expected);
    }
  }
}

TEST(TurnedFill, AQuadTurnedAQuarterShowsItsQuadrantsTurned) {
  const Texture texture = quadrants();
  const engine::Letterbox box = engine::Letterbox::fit({kSide, kSide}, kSide, kSide);
  std::vector<std::uint32_t> pixels(kSide * kSide, 0xff000000u);
  engine::TurnedFill fill;
  // 64 points square at (80, 80), turned a quarter clockwise: the top-left quadrant (red and
  // blue) goes to the top right.
  ASSERT_TRUE(
      fill.add(turnedSquare(80, 80, 64, 90, {255, 255, 255, 255}), box, texture.plane, engine::BlendMode::Alpha));
  fill.flush({pixels.data(), kSide, kSide, kSide}, {0, 0, kSide, kSide});
  const auto at = [&](int x, int yDown) { return pixels[static_cast<std::size_t>(yDown) * kSide + x] & 0xffffffu; };
  EXPECT_EQ(at(100, 60), 0xff00ffu) << "top right: the image's top left";
  EXPECT_EQ(at(100, 100), 0x00ffffu) << "bottom right: the image's top right";
  EXPECT_EQ(at(60, 60), 0xff0000u) << "top left: the image's bottom left";
  EXPECT_EQ(at(30, 30), 0u) << "outside the quad";
}

}  // namespace
