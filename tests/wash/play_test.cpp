// The play-test: for every car, the whole game from launch, through every wash step to the
// next button and the loading screen on to the photo, replayed from the script the desktop
// program plays (tests/wash/data/wash_car<N>.script).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/app_delegate.h"
#include "shell/host_bridge.h"
#include "support/game_fixture.h"
#include "wash/car_wash_view.h"
#include "wash_play_plan.h"

namespace {

using testing_support::GameTest;
using wash_play::PlayEvent;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WashPlayTest : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  // Replays `events` from launch, a frame at a time, as the desktop program does, watching the
  // wash: the game time at which each step finished, and whether the whole wash completed.
  void replay(const std::vector<PlayEvent>& events) {
    clearAudioCalls();
    hostCalls.clear();
    sceneChanges.clear();
    shell::nativeMain()->applicationDidFinishLaunching();
    finishedAt.fill(-1.0);
    std::size_t next = 0;
    const int lastFrame = events.back().frame + 60;
    for (int frame = 1; frame <= lastFrame; ++frame) {
      const engine::Size visible = director().visibleSize();
      for (; next < events.size() && events[next].frame == frame; ++next) {
        const PlayEvent& event = events[next];
        const engine::Vec2 p{event.point.x * visible.width / 1024.0f, event.point.y * visible.height / 768.0f};
        switch (event.kind) {
          case PlayEvent::Kind::Down:
            director().injectTouchBegan(p);
            break;
          case PlayEvent::Kind::Move:
            director().injectTouchMoved(p);
            break;
          case PlayEvent::Kind::Up:
            director().injectTouchEnded(p);
            break;
          case PlayEvent::Kind::Screenshot:
            break;  // the desktop program saves these
        }
      }
      director().step(testing_support::kFrame);
      if (auto* wash = runningLayer<CarWashView>()) {
        for (int k = 1; k <= 10; ++k) {
          if (wash->toolFinished[k] && finishedAt[k] < 0) finishedAt[k] = director().gameTime();
        }
        washCompleted = washCompleted || wash->washComplete;
        if (washStartAds < 0) washStartAds = hostCallCount(shell::kFullScreenAdMethod);
      }
    }
  }
  int sceneIndex(const std::string& name, int after) const {
    for (int i = after + 1; i < static_cast<int>(sceneChanges.size()); ++i) {
      if (sceneChanges[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
  }

  std::array<double, 11> finishedAt{};
  bool washCompleted = false;
  int washStartAds = -1;
};

TEST_P(WashPlayTest, EveryStepIsDoneAndTheNextButtonLeadsToThePhoto) {
  const int car = GetParam();
  const std::vector<PlayEvent> events = wash_play::playCar(car, "car" + std::to_string(car) + "_");
  ASSERT_FALSE(events.empty());

  // The script the desktop program plays is exactly this list.
  const std::string script = std::string(GLIMMORA_TEST_DATA_DIR) + "/" + wash_play::scriptName(car);
  EXPECT_EQ(readFile(script), wash_play::scriptText(car, events))
      << script << " is out of date: run make_wash_scripts " << GLIMMORA_TEST_DATA_DIR;

  replay(events);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(finishedAt[k], 0.0) << "step " << k << " was never finished";
    if (k > 1) {
      EXPECT_GT(finishedAt[k], finishedAt[k - 1]) << "the steps are played in order";
    }
  }
  EXPECT_TRUE(washCompleted);
  EXPECT_EQ(LEVELNO, 3);
  EXPECT_EQ(hostCallCount(shell::kFullScreenAdMethod), washStartAds + 1) << "the next button's ad";
  const int wash = sceneIndex("CarWashView", -1);
  ASSERT_GE(wash, 0);
  const int loading = sceneIndex("LoadingScreen", wash);
  ASSERT_GT(loading, wash) << "the next button goes through the loading screen";
  EXPECT_GT(sceneIndex("CameraView", loading), loading);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WashPlayTest, ::testing::Range(1, 6));

}  // namespace
