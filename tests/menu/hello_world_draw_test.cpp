// The idle menu as the software picture draws it: the breathing title and the wobbling buttons
// redrawn only where their pixels change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "menu/hello_world.h"
#include "support/game_fixture.h"
#include "support/twin_renderer.h"

namespace {

using testing_support::TwinRenderer;

class HelloWorldDrawTest : public testing_support::GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    director().setRenderer(nullptr);
  }
};

struct Picture {
  int width;
  int height;
};

// At scale one, and shrunk (every image drawn at another scale than its own).
constexpr Picture kPictures[] = {{1024, 768}, {800, 600}};

TEST_F(HelloWorldDrawTest, AnIdleMenuRedrawsOnlyWhereItsPixelsChange) {
  for (const Picture picture : kPictures) {
    SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
    auto owned = std::make_unique<TwinRenderer>(picture.width, picture.height);
    ASSERT_TRUE(owned->ok());
    TwinRenderer* twin = owned.get();
    director().setRenderer(std::move(owned));
    director().runWithScene(HelloWorld::createScene());
    // The cars have driven in; then three breaths of the title, two wobbles and a wag.
    advance(6.0);
    constexpr int kFrames = 360;
    int still = 0;
    long long redrawn = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      director().step(testing_support::kFrame);
      ASSERT_EQ(twin->difference(), "") << "frame " << frame;
      const long long pixels = twin->changes().lastFramePixels();
      still += pixels == 0 ? 1 : 0;
      redrawn += pixels;
    }
    // A breath moves the title by less than a pixel in many frames: those draw nothing.
    EXPECT_GT(still, kFrames / 5);
    // What is redrawn is about the title's box and the buttons', far from the whole picture.
    EXPECT_LT(redrawn / kFrames, static_cast<long long>(picture.width) * picture.height / 5);
    director().reset();
  }
}

}  // namespace
