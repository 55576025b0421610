// The photo at the screen's own pixels: laid out in points as on screen, drawn at the pixels a
// point covers there (no finer than twice the design), and shown the same size as at 1x.
#include "photo/snapshot_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director.h"
#include "engine/texture.h"
#include "photo_fixture.h"

namespace {

TEST(SnapshotPixels, TheScreensPixelsUpToTwiceTheDesign) {
  const struct {
    const char* screen;
    engine::Size points;
    float pixelsPerPoint;
    int artDensity;
    int width, height;
  } cases[] = {
      {"the design's own", {1024, 768}, 1.0f, 1, 1024, 768},
      {"headless tests", {512, 384}, 1.0f, 1, 512, 384},
      {"a phone's page at 2.624", {549, 412}, 2.6238f, 2, 1440, 1081},
      {"a tablet window at 2", {1024, 768}, 2.0f, 2, 2048, 1536},
      {"finer than the art fills", {1024, 768}, 3.0f, 2, 2048, 1536},
      {"a window at 1.25 with the 1x art", {1024, 768}, 1.25f, 1, 1024, 768},
      {"a small page at 1.5 with the 1x art", {549, 412}, 1.5f, 1, 824, 618},
      {"a large screen at 1", {2048, 1536}, 1.0f, 2, 2048, 1536},
      {"never fewer pixels than points", {2732, 2048}, 1.0f, 2, 2732, 2048},
      {"nothing to take", {0, 768}, 2.0f, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const photo::SnapshotPixels pixels = photo::snapshotPixels(c.points, c.pixelsPerPoint, c.artDensity);
    EXPECT_EQ(pixels.width, c.width);
    EXPECT_EQ(pixels.height, c.height);
  }
}

class SnapshotPixelsTest : public photo_test::PhotoTest {
 protected:
  // The snapshot of car 3 on a screen of 1024 x 768 points at `pixelsPerPoint`, the art at
  // `density`; returns the saved picture, and where the shown photo lies.
  engine::Image snapshotAt(float pixelsPerPoint, int density, engine::Rect* shown) {
    director().reset();
    resetGlobals();
    useSoftwareRenderer(1024, 768);
    director().setPixelsPerPoint(pixelsPerPoint);
    director().textureCache().setDensity(density);
    openPhotoScene(3);
    advance(1.5);  // the car stands in the middle
    takeSnapshot();
    advance(1.0);  // the photo has popped to its size
    *shown = view->photo->boundingBox();
    return readPng("screenshot" + std::to_string(SNAP) + ".png").value_or(engine::Image{});
  }
};

TEST_F(SnapshotPixelsTest, ATwoPixelScreensPhotoIsTheSamePictureAtTwiceThePixels) {
  engine::Rect plainBox, sharpBox;
  const engine::Image plain = snapshotAt(1.0f, 1, &plainBox);
  const engine::Image sharp = snapshotAt(2.0f, 2, &sharpBox);
  ASSERT_EQ(plain.width, 1024);
  ASSERT_EQ(plain.height, 768);
  ASSERT_EQ(sharp.width, 2048);
  ASSERT_EQ(sharp.height, 1536);
  EXPECT_EQ(sharpBox.origin, plainBox.origin) << "the photo shows where it did";
  EXPECT_EQ(sharpBox.size, plainBox.size) << "and as large";
  EXPECT_EQ(view->photo->contentSize(), engine::Size(1024, 768));
  // Each 1x pixel against the mean of its four: the same composition, frame and layout; they
  // part only along outlines, where the 2x art is finer.
  double total = 0.0;
  long far = 0;
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int mean = (sharp.pixel(2 * x, 2 * y)[c] + sharp.pixel(2 * x + 1, 2 * y)[c] +
                          sharp.pixel(2 * x, 2 * y + 1)[c] + sharp.pixel(2 * x + 1, 2 * y + 1)[c] + 2) /
                         4;
        const int d = std::abs(mean - plain.pixel(x, y)[c]);
        total += d;
        worst = std::max(worst, d);
      }
      far += worst > 64 ? 1 : 0;
    }
  }
  EXPECT_LT(total / (3.0 * plain.width * plain.height), 4.0) << "mean difference";
  EXPECT_LT(static_cast<double>(far) / (plain.width * plain.height), 0.01) << "share of pixels far apart";

  // Paged back in the album, the 1x photo shows where the 2x one did, as large, with its close
  // button in the same place on screen.
  const engine::Vec2 closeAt = centreOf(view->closeButton);
  ASSERT_TRUE(view->olderButton->isVisible());
  tapNode(view->olderButton);
  advance(0.5);
  ASSERT_EQ(view->photo->texture()->width(), 1024);
  EXPECT_EQ(view->photo->boundingBox().origin, sharpBox.origin);
  EXPECT_EQ(view->photo->boundingBox().size, sharpBox.size);
  EXPECT_EQ(centreOf(view->closeButton), closeAt);
}

}  // namespace
