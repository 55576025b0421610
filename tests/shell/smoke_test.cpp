#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/hello_world.h"
#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/loading_screen.h"
#include "support/game_fixture.h"
#include "wash/car_wash_view.h"

namespace {

class SmokeTest : public testing_support::GameTest {};

// Every scene boots and runs for a while with taps scattered over the screen, for every car,
// and none of its images is missing.
TEST_F(SmokeTest, EverySceneRunsWithScatteredTapsForEveryCar) {
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<engine::Scene>()>>> scenes = {
      {"HelloWorld", &HelloWorld::createScene},
      {"LoadingScreen", &LoadingScreen::createScene},
      {"CarsLevelscreen", &CarsLevelscreen::createScene},
      {"CarWashView", &CarWashView::createScene},
      {"CameraView", &CameraView::createScene},
  };
  for (int car = 1; car <= 5; ++car) {
    for (const auto& [name, make] : scenes) {
      SCOPED_TRACE(name + " with car " + std::to_string(car));
      director().reset();
      resetGlobals();
      CARNO = car;
      LEVELNO = 99;  // keep the loading screen where it is
      logLines_.clear();
      director().runWithScene(make());
      EXPECT_EQ(runningName(), name);
      for (int i = 0; i < 12; ++i) {
        tapDesign(static_cast<float>((i * 211) % 1024), static_cast<float>((i * 137) % 768));
        advance(0.25);
      }
      for (const std::string& line : logLines_) EXPECT_EQ(line.find("cannot load"), std::string::npos) << line;
    }
  }
}

}  // namespace
