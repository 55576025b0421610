// Letterboxing and the choice between the blit and triangle paths.
#include <gtest/gtest.h>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/quad_layout.h"
#include "engine/core/affine.h"

namespace {

using engine::Affine;
using engine::AlignedQuad;
using engine::Letterbox;
using engine::Quad;
using engine::Size;
using engine::TurnedQuad;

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

// The quad a sprite of `w` x `h` points sends when `toWorld` places its content, as Sprite
// does: corners bottom-left, bottom-right, top-right, top-left, v from the image's top.
Quad spriteQuad(const Affine& toWorld, float w, float h, bool flippedX = false) {
  Quad quad = rectQuad(0, 0, w, h);
  for (engine::Vertex& corner : quad.corners) {
    corner.position = toWorld.apply(corner.position);
    if (flippedX) corner.u = 1.0f - corner.u;
  }
  return quad;
}

// Content of `w` x `h` centred at (50, 50), scaled, then turned clockwise by `degrees`.
Affine centred(float w, float h, float degrees, float sx = 1.0f, float sy = 1.0f) {
  return Affine::translation(50, 50) * Affine::rotationClockwise(degrees) * Affine::scaling(sx, sy) *
         Affine::translation(-w / 2, -h / 2);
}

TEST(RenderQuadLayout, TurnedRectanglesBecomeCopiesWithAnAngle) {
  const Letterbox box = Letterbox::fit({100, 100}, 100, 100);  // pixel y = 100 - point y
  const struct {
    const char* name;
    Quad quad;
    int textureW, textureH;
    float centreX, centreY;  // pixels, y down
    int width, height;
    double degrees;
    bool flipX;
    int sourceX, sourceW;
  } cases[] = {
      {"a quarter turn", spriteQuad(centred(30, 20, 90), 30, 20), 30, 20, 50, 50, 30, 20, 90.0, false, 0, 30},
      {"a sixth of a turn at twice the size", spriteQuad(centred(16, 16, 60, 2, 2), 16, 16), 16, 16, 50, 50, 32, 32,
       60.0, false, 0, 16},
      {"turned back a little", spriteQuad(centred(20, 10, -5), 20, 10), 20, 10, 50, 50, 20, 10, 355.0, false, 0, 20},
      {"mirrored, then turned", spriteQuad(centred(20, 10, 45), 20, 10, true), 20, 10, 50, 50, 20, 10, 45.0, true, 0,
       20},
      // Upside down is mirrored and half a turn more.
      {"upside down, then turned", spriteQuad(centred(20, 10, 30, 1, -1), 20, 10), 20, 10, 50, 50, 20, 10, 210.0, true,
       0, 20},
      {"stretched along its own edges, then turned", spriteQuad(centred(20, 10, 60, 2, 1), 20, 10), 20, 10, 50, 50, 40,
       10, 60.0, false, 0, 20},
      {"the left half of its image (a bar)",
       [] {
         Quad q = spriteQuad(centred(10, 10, 20), 10, 10);
         for (engine::Vertex& corner : q.corners) corner.u *= 0.5f;
         return q;
       }(),
       20, 10, 50, 50, 10, 10, 20.0, false, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TurnedQuad> turned = engine::turnQuad(c.quad, box, c.textureW, c.textureH);
    ASSERT_TRUE(turned.has_value());
    // Whole pixels around the middle; the turn's centre carries the fraction (the pictures
    // themselves are checked in render_shortcuts.cpp).
    EXPECT_NEAR(turned->x + turned->width * 0.5, c.centreX, 1.0);
    EXPECT_NEAR(turned->y + turned->height * 0.5, c.centreY, 1.0);
    EXPECT_EQ(turned->width, c.width);
    EXPECT_EQ(turned->height, c.height);
    EXPECT_NEAR(turned->degrees, c.degrees, 1e-3);
    EXPECT_EQ(turned->flipX, c.flipX);
    EXPECT_EQ(turned->sourceX, c.sourceX);
    EXPECT_EQ(turned->sourceWidth, c.sourceW);
    EXPECT_EQ(turned->sourceY, 0);
    EXPECT_EQ(turned->sourceHeight, c.textureH);
  }
  // Quarter turns come out exact, so SDL takes its lossless quarter-turn path, about the middle.
  const std::optional<TurnedQuad> quarter = engine::turnQuad(spriteQuad(centred(30, 20, 270), 30, 20), box, 30, 20);
  ASSERT_TRUE(quarter.has_value());
  EXPECT_EQ(quarter->degrees, 270.0);
  EXPECT_EQ(quarter->x, 35);
  EXPECT_EQ(quarter->y, 40);
  EXPECT_FLOAT_EQ(quarter->centreX, 15.0f);
  EXPECT_FLOAT_EQ(quarter->centreY, 10.0f);
}

TEST(RenderQuadLayout, WhatACopyCannotDrawStaysWithTriangles) {
  const Letterbox box = Letterbox::fit({100, 100}, 100, 100);
  // A turned child of a parent stretched along x: a parallelogram.
  const Quad sheared = spriteQuad(Affine::scaling(2, 1) * Affine::translation(25, 50) * Affine::rotationClockwise(30) *
                                      Affine::translation(-10, -10),
                                  20, 20);
  Quad shaded = spriteQuad(centred(20, 20, 30), 20, 20);
  shaded.corners[2].color = {255, 0, 0, 255};
  Quad finelyCropped = spriteQuad(centred(20, 20, 30), 20, 20);
  for (engine::Vertex& corner : finelyCropped.corners) corner.u *= 0.33f;  // 6.6 texels of 20
  Quad skewedTexture = spriteQuad(centred(20, 20, 30), 20, 20);
  skewedTexture.corners[2].v = 0.5f;
  const Quad tiny = spriteQuad(centred(1, 1, 30, 0.5f, 0.5f), 1, 1);
  const struct {
    const char* name;
    Quad quad;
  } cases[] = {{"sheared", sheared},
               {"shaded", shaded},
               {"cropped inside a texel", finelyCropped},
               {"texture not along the edges", skewedTexture},
               {"under a pixel wide", tiny}};
  for (const auto& c : cases) {
    EXPECT_FALSE(engine::turnQuad(c.quad, box, 20, 20).has_value()) << c.name;
  }
}

TEST(RenderQuadLayout, APictureIsCoveredOnlyToItsLastPixel) {
  const Letterbox full = Letterbox::fit({100, 100}, 100, 100);
  const Letterbox bars = Letterbox::fit({100, 100}, 200, 100);  // picture x 50..150
  const struct {
    const char* name;
    Letterbox box;
    AlignedQuad aligned;
    bool covers;
  } cases[] = {
      {"exactly", full, {0, 0, 100, 100}, true},
      {"and beyond", full, {-10, -5, 120, 130}, true},
      {"a column short", full, {0, 0, 99, 100}, false},
      {"a row late", full, {0, 1, 100, 100}, false},
      {"the picture between bars", bars, {50, 0, 100, 100}, true},
      {"half the picture between bars", bars, {0, 0, 100, 100}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::coversPicture(c.aligned, c.box), c.covers) << c.name;
}

TEST(RenderQuadLayout, QuadsShrinkToThePartOfTheirImageThatShows) {
  const engine::TexRect middle{0.25f, 0.5f, 0.75f, 1.0f};  // the middle half across, the lower half down
  const Quad plain = rectQuad(0, 0, 40, 20);               // v = 1 at the bottom
  Quad mirrored = plain;
  std::swap(mirrored.corners[0].u, mirrored.corners[1].u);
  std::swap(mirrored.corners[3].u, mirrored.corners[2].u);
  const Quad turned = spriteQuad(centred(40, 20, 30), 40, 20);
  const struct {
    const char* name;
    Quad quad;
  } cases[] = {{"plain", plain}, {"mirrored", mirrored}, {"turned", turned}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Quad trimmed = c.quad;
    ASSERT_EQ(engine::trimQuad(trimmed, middle), engine::Trim::Cut);
    for (const engine::Vertex& corner : trimmed.corners) {
      EXPECT_TRUE(corner.u == 0.25f || corner.u == 0.75f) << corner.u;
      EXPECT_TRUE(corner.v == 0.5f || corner.v == 1.0f) << corner.v;
      // The corner lies where the untrimmed quad showed that texel: the mapping is the same.
      const engine::Vertex* o = c.quad.corners;
      const float s = (corner.u - o[3].u) / (o[2].u - o[3].u), t = (corner.v - o[3].v) / (o[0].v - o[3].v);
      const engine::Vec2 expected =
          o[3].position + (o[2].position - o[3].position) * s + (o[0].position - o[3].position) * t;
      EXPECT_NEAR(corner.position.x, expected.x, 1e-4f);
      EXPECT_NEAR(corner.position.y, expected.y, 1e-4f);
    }
  }
  // The mirrored quad still runs right to left.
  Quad trimmed = mirrored;
  engine::trimQuad(trimmed, middle);
  EXPECT_GT(trimmed.corners[0].u, trimmed.corners[1].u);
  EXPECT_FLOAT_EQ(trimmed.corners[0].position.x, 10.0f);

  Quad whole = plain;
  EXPECT_EQ(engine::trimQuad(whole, {0, 0, 1, 1}), engine::Trim::Whole);
  Quad outside = plain;
  for (engine::Vertex& corner : outside.corners) corner.u *= 0.2f;  // shows u 0..0.2 only
  EXPECT_EQ(engine::trimQuad(outside, middle), engine::Trim::Nothing);
  Quad shaded = plain;
  shaded.corners[1].color = {255, 0, 0, 255};
  EXPECT_EQ(engine::trimQuad(shaded, middle), engine::Trim::Whole);
}

TEST(RenderQuadLayout, CoverageFindsWhereAnImageShows) {
  auto image = [](int w, int h, std::uint8_t alpha) {
    return engine::Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, alpha)};
  };
  const engine::ImageCoverage solid = engine::measureCoverage(image(20, 10, 255));
  EXPECT_TRUE(solid.opaque);
  EXPECT_FLOAT_EQ(solid.visible.uMin, 0.0f);
  EXPECT_FLOAT_EQ(solid.visible.vMax, 1.0f);

  engine::Image dot = image(20, 10, 0);  // one texel showing at (10, 4), faintly
  dot.rgba[(4 * 20 + 10) * 4 + 3] = 1;
  const engine::ImageCoverage faint = engine::measureCoverage(dot);
  EXPECT_FALSE(faint.opaque);
  // Two texels of margin either side.
  EXPECT_FLOAT_EQ(faint.visible.uMin, 8.0f / 20.0f);
  EXPECT_FLOAT_EQ(faint.visible.uMax, 13.0f / 20.0f);
  EXPECT_FLOAT_EQ(faint.visible.vMin, 2.0f / 10.0f);
  EXPECT_FLOAT_EQ(faint.visible.vMax, 7.0f / 10.0f);

  engine::Image holed = image(20, 10, 255);
  holed.rgba[(9 * 20 + 19) * 4 + 3] = 254;  // the last texel not quite opaque
  EXPECT_FALSE(engine::measureCoverage(holed).opaque);
  EXPECT_FLOAT_EQ(engine::measureCoverage(holed).visible.uMax, 1.0f);

  const engine::ImageCoverage clear = engine::measureCoverage(image(20, 10, 0));
  EXPECT_FALSE(clear.opaque);
  EXPECT_EQ(clear.visible.uMin, clear.visible.uMax);
  EXPECT_TRUE(clear.pieces.empty());
  EXPECT_EQ(solid.pieces.size(), 1u);
}

// An image that shows at both sides and not between (a lamp post at each edge).
engine::Image twoPosts(int width, int height, bool across) {
  engine::Image posts{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
  const auto show = [&](int x, int y) { posts.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 1; };
  for (int n = 10; n < 40; ++n) {
    across ? show(20, n) : show(n, 20);              // the first post, 30 texels long at texel 20
    across ? show(170, n + 20) : show(n + 20, 170);  // the second, lower (or further right)
  }
  return posts;
}

TEST(RenderQuadLayout, ImagesShowingApartKeepSeveralPieces) {
  const struct {
    const char* name;
    bool across;
  } cases[] = {{"posts side by side", true}, {"posts one above the other", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int width = c.across ? 200 : 60, height = c.across ? 60 : 200;
    const engine::ImageCoverage coverage = engine::measureCoverage(twoPosts(width, height, c.across));
    ASSERT_EQ(coverage.pieces.size(), 2u);
    // Each piece holds its post with two texels of margin and no more.
    const auto flip = [&](float a, float b, float cc, float d) {
      return c.across ? engine::TexRect{a, b, cc, d} : engine::TexRect{b, a, d, cc};
    };
    const float w = static_cast<float>(c.across ? width : height), h = static_cast<float>(c.across ? height : width);
    const engine::TexRect expected[] = {flip(18 / w, 8 / h, 23 / w, 42 / h), flip(168 / w, 28 / h, 173 / w, 60 / h)};
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_FLOAT_EQ(coverage.pieces[i].uMin, expected[i].uMin);
      EXPECT_FLOAT_EQ(coverage.pieces[i].vMin, expected[i].vMin);
      EXPECT_FLOAT_EQ(coverage.pieces[i].uMax, expected[i].uMax);
      EXPECT_FLOAT_EQ(coverage.pieces[i].vMax, expected[i].vMax);
    }
  }
  // Texels closer than a band's gap stay one piece; so does an image that shows all across.
  engine::Image near = twoPosts(200, 60, true);
  for (int x = 30; x < 170; x += 10) near.rgba[(30 * 200 + x) * 4 + 3] = 1;
  EXPECT_EQ(engine::measureCoverage(near).pieces.size(), 1u);
}

TEST(RenderQuadLayout, QuadsSplitIntoThePiecesThatShow) {
  const engine::TexRect pieces[] = {{0.0f, 0.0f, 0.25f, 1.0f}, {0.75f, 0.5f, 1.0f, 1.0f}};
  const Quad plain = rectQuad(0, 0, 40, 20);  // v = 1 at the bottom
  std::vector<Quad> parts;
  ASSERT_TRUE(engine::splitQuad(plain, pieces, parts));
  ASSERT_EQ(parts.size(), 2u);
  // The left quarter over the full height, and the right quarter's lower half: x 30..40, y 0..10.
  EXPECT_FLOAT_EQ(parts[0].corners[1].position.x, 10.0f);
  EXPECT_FLOAT_EQ(parts[0].corners[2].position.y, 20.0f);
  EXPECT_FLOAT_EQ(parts[1].corners[0].position.x, 30.0f);
  EXPECT_FLOAT_EQ(parts[1].corners[2].position.y, 10.0f);
  EXPECT_FLOAT_EQ(parts[1].corners[3].v, 0.5f);

  // A quad showing only the middle of its texture shows no piece.
  Quad middle = plain;
  for (engine::Vertex& corner : middle.corners) corner.u = 0.4f + corner.u * 0.2f;
  parts.clear();
  ASSERT_TRUE(engine::splitQuad(middle, pieces, parts));
  EXPECT_TRUE(parts.empty());
  // Inside one piece: drawn once, whole.
  Quad inside = plain;
  for (engine::Vertex& corner : inside.corners) corner.u *= 0.2f;
  ASSERT_TRUE(engine::splitQuad(inside, pieces, parts));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_FLOAT_EQ(parts[0].corners[1].u, 0.2f);
  // Shaded or textureless quads are not cut, and nothing is added for them.
  Quad shaded = plain;
  shaded.corners[1].color = {255, 0, 0, 255};
  Quad flat = plain;
  for (engine::Vertex& corner : flat.corners) corner.u = 0.1f;
  parts.clear();
  EXPECT_FALSE(engine::splitQuad(shaded, pieces, parts));
  EXPECT_FALSE(engine::splitQuad(flat, pieces, parts));
  EXPECT_TRUE(parts.empty());
}

}  // namespace
