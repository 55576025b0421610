// What the photo scene shows when it opens: the backdrop, the chosen car sliding in, the three
// buttons, and more games wobbling once a second.
#include <gtest/gtest.h>

#include "photo_fixture.h"

namespace {

using engine::Vec2;

class CameraViewSetupTest : public photo_test::PhotoTest {};

// Compares each axis on its own, within a hundredth of a point, since a position reached by
// stepping an action need not match to the last bit. A failure is reported at these lines, so
// callers in a loop add a SCOPED_TRACE to tell which case it was.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(CameraViewSetupTest, OnlyTheChosenCarSlidesToTheMiddleInOneSecond) {
  // At 1024 x 768 both ratios are 1. At 1280 x 720 they are 1.25 and 0.9375, so a mixed-up axis or
  // a missing factor shows.
  for (const engine::Size visible : {engine::Size{1024, 768}, engine::Size{1280, 720}}) {
    for (int car = 1; car <= 5; ++car) {
      SCOPED_TRACE("car " + std::to_string(car) + " at " + std::to_string(int(visible.width)));
      director().reset();
      // Set before the scene opens, because the layer's ratios are expected to follow this size.
      director().setVisibleSize(visible);
      const float sx = visible.width / 1024.0f;
      const float sy = visible.height / 768.0f;
      openPhotoScene(car);
      ASSERT_NE(view, nullptr);
      EXPECT_FLOAT_EQ(view->SCALE_RATIO_X, sx);
      EXPECT_FLOAT_EQ(view->SCALE_RATIO_Y, sy);
      advance(0.5);
      // Half-way there, the others still parked off the left edge.
      expectNear(view->carSprites[car]->position(), {0.0f, 384 * sy});
      advance(0.5);
      for (int other = 1; other <= 5; ++other) {
        // At 1280 x 720 the chosen car ends at (640, 360) and the others wait at (-640, 360);
        // half-way between the two is x = 0, as checked above.
        const Vec2 expected = other == car ? Vec2{512 * sx, 384 * sy} : Vec2{-512 * sx, 384 * sy};
        expectNear(view->carSprites[other]->position(), expected);
        EXPECT_FLOAT_EQ(view->carSprites[other]->scaleX(), sx);
        EXPECT_FLOAT_EQ(view->carSprites[other]->scaleY(), sy);
        EXPECT_EQ(view->carSprites[other]->localZOrder(), 1);
      }
      // Long after the slide has ended, the car must still be there: it neither repeats nor
      // drifts.
      advance(5.0);
      expectNear(view->carSprites[car]->position(), {512 * sx, 384 * sy});
    }
  }
}

TEST_F(CameraViewSetupTest, ButtonsFrameAndFlashStartWhereTheSceneWantsThem) {
  director().setVisibleSize({1280, 720});
  const float sx = 1.25f, sy = 0.9375f, mean = (sx + sy) / 2.0f;
  openPhotoScene(3);
  ASSERT_NE(view, nullptr);
  const struct {
    const char* name;
    engine::Sprite* sprite;
    // In design points; the loop multiplies by the ratios, so the camera at (970, 620) is expected
    // at (1212.5, 581.25).
    Vec2 at;
    float scaleX;
    float scaleY;
    int z;
  } placed[] = {
      {"background", view->background, {512, 384}, sx, sy, 0},
      {"more games", view->moreGamesButton, {50, 500}, mean, mean, 0},
      {"level", view->levelButton, {50, 620}, mean, mean, 0},
      {"camera", view->cameraButton, {970, 620}, mean, mean, 0},
      {"frame", view->photoFrame, {512, 384}, sx, sy, 101},
      {"flash", view->flash, {512, 384}, sx, sy, 150},
  };
  for (const auto& p : placed) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.sprite, nullptr);
    expectNear(p.sprite->position(), {p.at.x * sx, p.at.y * sy});
    EXPECT_FLOAT_EQ(p.sprite->scaleX(), p.scaleX);
    EXPECT_FLOAT_EQ(p.sprite->scaleY(), p.scaleY);
    EXPECT_EQ(p.sprite->localZOrder(), p.z);
  }
  // Full opacity means the buttons take taps; 254 would mean they are disabled.
  for (engine::Sprite* button : {view->moreGamesButton, view->levelButton, view->cameraButton}) {
    EXPECT_EQ(button->opacity(), 255);
  }
  EXPECT_FALSE(view->photoFrame->isVisible());
  EXPECT_EQ(view->flash->opacity(), 0);
  EXPECT_EQ(view->photo, nullptr);
  EXPECT_EQ(view->shareButton, nullptr);
  EXPECT_EQ(view->closeButton, nullptr);
  // The scene starts no music of its own and plays nothing until a tap.
  EXPECT_TRUE(audioCalls().empty());
}

TEST_F(CameraViewSetupTest, MoreGamesWobblesOnceASecondAndSettlesAtTheButtonScale) {
  director().setVisibleSize({1280, 720});
  const float sx = 1.25f, sy = 0.9375f, mean = (sx + sy) / 2.0f;
  openPhotoScene(1);
  engine::Sprite* button = view->moreGamesButton;
  // Scale at the end of each step of the 1.7 s cycle: a 1 s pause, then seven 0.1 s scale-tos.
  const struct {
    // Seconds from the start of a round. The steps at 1.4 and 1.5 share one target, so the button
    // holds still for that tenth.
    double at;
    float x;
    float y;
  } cycle[] = {
      {1.0, mean, mean},
      {1.1, 0.7f * sx, 0.9f * sy},
      {1.2, 0.9f * sx, 0.7f * sy},
      {1.3, 0.7f * sx, 0.9f * sy},
      {1.4, 0.9f * sx, 0.7f * sy},
      {1.5, 0.9f * sx, 0.7f * sy},
      {1.6, sx, sy},
      {1.7, mean, mean},
  };
  double now = 0.0;
  for (int round = 0; round < 2; ++round) {
    for (const auto& step : cycle) {
      // Times are absolute and only the difference is advanced: the second round's first step is
      // at 2.7, one second after 1.7. That round shows that the cycle repeats.
      const double target = round * 1.7 + step.at;
      advance(target - now);
      now = target;
      SCOPED_TRACE("at " + std::to_string(now));
      EXPECT_NEAR(button->scaleX(), step.x, 1e-3f);
      EXPECT_NEAR(button->scaleY(), step.y, 1e-3f);
    }
  }
}

}  // namespace
