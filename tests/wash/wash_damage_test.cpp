// The whole road of every car (tests/wash/data/wash_car<N>.script), drawn twice a frame: as the
// rectangles that changed since the last frame, redrawn over the car from the kept picture of
// its settled layers, as the game draws on a software picture; and whole, layer by layer. Every frame must come out the
// same both ways. Each car plays at its own picture size, so the roads cover scale one, stretched and shrunk pictures
// and letterbox bars.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/app_delegate.h"
#include "support/scratch_game_test.h"
#include "support/twin_renderer.h"
#include "wash_play_plan.h"

namespace {

using testing_support::TwinRenderer;

struct RoadDrawing {
  int car;
  int width;  // the picture, in pixels (the game's visible size is the script's)
  int height;
};

const RoadDrawing kRoads[] = {
    {1, 512, 384},  // scale one
    {2, 640, 400},  // stretched, bars at the sides
    {3, 400, 300},  // shrunk
    {4, 384, 360},  // shrunk, bars above and below
    {5, 720, 540},  // stretched
};

class WashDamageTest : public testing_support::ScratchGameTest, public ::testing::WithParamInterface<RoadDrawing> {};

TEST_P(WashDamageTest, EveryFrameDrawnInPartIsTheWholeFrame) {
  const RoadDrawing road = GetParam();
  const std::vector<wash_play::PlayEvent> events = wash_play::playCar(road.car, "car_");
  ASSERT_FALSE(events.empty());
  auto owned = std::make_unique<TwinRenderer>(road.width, road.height);
  ASSERT_TRUE(owned->ok());
  TwinRenderer* twin = owned.get();
  director().setRenderer(std::move(owned));
  director().setVisibleSize(wash_play::kScriptSize);

  shell::nativeMain()->applicationDidFinishLaunching();
  std::size_t next = 0;
  const int lastFrame = events.back().frame + 60;
  std::vector<std::string> scenes;
  for (int frame = 1; frame <= lastFrame; ++frame) {
    for (; next < events.size() && events[next].frame == frame; ++next) wash_play::deliver(events[next]);
    director().step(testing_support::kFrame);
    const std::string difference = twin->difference();
    ASSERT_EQ(difference, "") << "frame " << frame << " in " << runningName();
    if (scenes.empty() || scenes.back() != runningName()) scenes.push_back(runningName());
  }
  // The road went all the way, and most frames changed only a part of the picture.
  EXPECT_EQ(scenes.back(), "CameraView");
  EXPECT_GT(twin->framesDrawnInPart(), twin->frames() / 2);
  // While the car is washed, most frames redraw its settled layers from the kept picture.
  EXPECT_GT(twin->framesFromKept(), twin->frames() / 3) << twin->framesFromKept() << " of " << twin->frames();
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WashDamageTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadDrawing>& param) {
                           return "car" + std::to_string(param.param.car) + "_" + std::to_string(param.param.width) +
                                  "x" + std::to_string(param.param.height);
                         });

}  // namespace
