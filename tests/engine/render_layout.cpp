// Letterboxing and the choice between the blit and triangle paths.
#include <gtest/gtest.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/quad_layout.h"

namespace {

using engine::AlignedQuad;
using engine::Letterbox;
using engine::Quad;
using engine::Size;

TEST(RenderLetterbox, FitsUniformlyAndCentres) {
  const struct {
    Size visible;
    int outputW, outputH;
    float scale;
    int x, y, width, height;
  } cases[] = {
      {{1024, 768}, 1024, 768, 1.0f, 0, 0, 1024, 768},     // same size
      {{1024, 768}, 2048, 768, 1.0f, 512, 0, 1024, 768},   // bars left and right
      {{1024, 768}, 1024, 1536, 1.0f, 0, 384, 1024, 768},  // bars above and below
      {{1024, 768}, 512, 384, 0.5f, 0, 0, 512, 384},       // smaller window
      {{1024, 768}, 1280, 720, 720.0f / 768.0f, 160, 0, 960, 720},
      {{300, 100}, 600, 401, 2.0f, 0, 100, 600, 200},  // odd leftover: the extra pixel goes below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputW << "x" << c.outputH);
    const Letterbox box = Letterbox::fit(c.visible, c.outputW, c.outputH);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
    EXPECT_EQ(box.fills(c.outputW, c.outputH), c.x == 0 && c.y == 0 && c.width == c.outputW && c.height == c.outputH);
  }
}

TEST(RenderLetterbox, PointsAndPixelsMapBothWays) {
  const Letterbox box = Letterbox::fit({1024, 768}, 2048, 1536);  // scale 2, no bars
  EXPECT_FLOAT_EQ(box.pixelX(0), 0.0f);
  EXPECT_FLOAT_EQ(box.pixelY(0), 1536.0f);  // the bottom of the design is the bottom row's edge
  EXPECT_FLOAT_EQ(box.pixelY(768), 0.0f);
  const Letterbox bars = Letterbox::fit({1024, 768}, 1280, 768);  // 128-pixel bars left and right
  const struct {
    float px, py;
    float x, y;
  } cases[] = {
      {128, 768, 0, 0}, {1152, 0, 1024, 768}, {640, 384, 512, 384}, {0, 384, -128, 384},  // in the left bar
  };
  for (const auto& c : cases) {
    const engine::Vec2 point = bars.toPoints(c.px, c.py);
    EXPECT_FLOAT_EQ(point.x, c.x) << c.px;
    EXPECT_FLOAT_EQ(point.y, c.y) << c.py;
    EXPECT_FLOAT_EQ(bars.pixelX(point.x), c.px);
    EXPECT_FLOAT_EQ(bars.pixelY(point.y), c.py);
  }
}

// A quad of `w` x `h` points with its bottom-left at (x, y), texture corners as the sprite
// sends them (v from the top).
Quad rectQuad(float x, float y, float w, float h) {
  Quad quad;
  quad.corners[0] = {{x, y}, {}, 0, 1};
  quad.corners[1] = {{x + w, y}, {}, 1, 1};
  quad.corners[2] = {{x + w, y + h}, {}, 1, 0};
  quad.corners[3] = {{x, y + h}, {}, 0, 0};
  return quad;
}

TEST(RenderQuadLayout, UnturnedQuadsBecomeBlits) {
  const Letterbox box = Letterbox::fit({100, 100}, 100, 100);
  const struct {
    const char* name;
    Quad quad;
    int x, y, width, height;
    bool flipX, flipY;
  } cases[] = {
      {"plain, y flipped onto rows", rectQuad(10, 20, 30, 40), 10, 40, 30, 40, false, false},
      {"mirrored left to right",
       [] {
         Quad q = rectQuad(10, 20, 30, 40);
         std::swap(q.corners[0].u, q.corners[1].u);
         std::swap(q.corners[3].u, q.corners[2].u);
         return q;
       }(),
       10, 40, 30, 40, true, false},
      {"negative y scale: the top corners sit below",
       [] {
         Quad q = rectQuad(10, 20, 30, 40);
         std::swap(q.corners[0].position, q.corners[3].position);
         std::swap(q.corners[1].position, q.corners[2].position);
         return q;
       }(),
       10, 40, 30, 40, false, true},
      {"half turn: both flips",
       [] {
         Quad q = rectQuad(10, 20, 30, 40);
         std::swap(q.corners[0].position, q.corners[2].position);
         std::swap(q.corners[1].position, q.corners[3].position);
         return q;
       }(),
       10, 40, 30, 40, true, true},
      {"edges at half pixels round as pixel centres do", rectQuad(10.5f, 20.25f, 10.0f, 10.5f), 10, 69, 10, 11, false,
       false},
      {"narrower than a pixel centre", rectQuad(10.6f, 20, 0.3f, 5), 11, 75, 0, 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<AlignedQuad> aligned = engine::alignQuad(c.quad, box);
    ASSERT_TRUE(aligned.has_value());
    EXPECT_EQ(aligned->x, c.x);
    EXPECT_EQ(aligned->y, c.y);
    EXPECT_EQ(aligned->width, c.width);
    EXPECT_EQ(aligned->height, c.height);
    EXPECT_EQ(aligned->flipX, c.flipX);
    EXPECT_EQ(aligned->flipY, c.flipY);
    EXPECT_FLOAT_EQ(aligned->uMin, 0.0f);
    EXPECT_FLOAT_EQ(aligned->uMax, 1.0f);
  }
}

TEST(RenderQuadLayout, TurnedSkewedOrShadedQuadsGoToTriangles) {
  const Letterbox box = Letterbox::fit({100, 100}, 100, 100);
  Quad turned = rectQuad(10, 20, 30, 40);
  turned.corners[1].position.y += 1.0f;
  turned.corners[2].position.y += 1.0f;
  Quad quarter = rectQuad(10, 20, 30, 30);  // corners shifted round by one: a quarter turn
  const Quad square = quarter;
  for (int i = 0; i < 4; ++i) quarter.corners[i].position = square.corners[(i + 1) % 4].position;
  Quad shaded = rectQuad(10, 20, 30, 40);
  shaded.corners[2].color = {255, 0, 0, 255};
  Quad cropped = rectQuad(10, 20, 30, 40);  // texture coordinates not a rectangle
  cropped.corners[2].u = 0.5f;
  for (const Quad& quad : {turned, quarter, shaded, cropped}) EXPECT_FALSE(engine::alignQuad(quad, box).has_value());
}

}  // namespace
