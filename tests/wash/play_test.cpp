// The play-test: for every car, the whole game from launch, through every wash step to the
// next button and the loading screen on to the photo and its share, replayed from the script
// the desktop program plays (tests/wash/data/wash_car<N>.script), at the script's size.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/globals.h"
#include "shell/run_record.h"
#include "shell/sticker_book.h"
#include "shell/app_delegate.h"
#include "shell/host_bridge.h"
#include "support/scratch_game_test.h"
#include "support/wash_query.h"
#include "wash_play_plan.h"

namespace {

using wash_play::PlayEvent;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The snapshot goes into a scratch writable directory.
class WashPlayTest : public testing_support::ScratchGameTest, public ::testing::WithParamInterface<int> {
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
      for (; next < events.size() && events[next].frame == frame; ++next) wash_play::deliver(events[next]);
      director().step(testing_support::kFrame);
      if (auto* wash = runningLayer<CarWashView>()) {
        const wash::WashQuery seen(*wash);
        for (int k = 1; k <= 10; ++k) {
          if (seen.stepDone(k) && finishedAt[k] < 0) finishedAt[k] = director().gameTime();
        }
        washCompleted = washCompleted || seen.washComplete();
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

TEST_P(WashPlayTest, EveryStepIsDoneAndTheRoadEndsWithASharedPhoto) {
  const int car = GetParam();
  const std::vector<PlayEvent> events = wash_play::playCar(car, "car" + std::to_string(car) + "_");
  ASSERT_FALSE(events.empty());

  // The script the desktop program plays is exactly this list.
  const std::string script = std::string(GLIMMORA_TEST_DATA_DIR) + "/" + wash_play::scriptName(car);
  EXPECT_EQ(readFile(script), wash_play::scriptText(car, events))
      << script << " is out of date: run make_wash_scripts " << GLIMMORA_TEST_DATA_DIR;

  director().setVisibleSize(wash_play::kScriptSize);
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

  // The photo booth: one snapshot, shared under its own name, then closed.
  EXPECT_EQ(SNAP, 1);
  ASSERT_EQ(hostCallCount(shell::kShareMethod), 1) << "the share tap missed the share button";
  for (const testing_support::HostCall& call : hostCalls) {
    if (call.method == shell::kShareMethod) {
      EXPECT_EQ(std::get<std::string>(call.args.at(4)), folder_ + "screenshot1.png");
    }
  }
  EXPECT_TRUE(std::filesystem::exists(folder_ + "screenshot1.png"));
  auto* booth = runningLayer<CameraView>();
  ASSERT_NE(booth, nullptr);
  EXPECT_EQ(booth->cameraButton->opacity(), 255) << "the close tap gives the buttons back";
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WashPlayTest, ::testing::Range(1, 6));

// The sticker book across launches: a wash played to its end is in the book of the writable
// directory; the next launch's street shows its rosette; a damaged book is set aside with one
// warning, and the photos beside it stay.
class StickerBookPlayTest : public WashPlayTest {
 protected:
  std::string book() const { return readFile(folder_ + shell::kStickerFileName); }
  // A new launch of the game on the same writable directory, as far as the street.
  CarsLevelscreen* relaunchToTheStreet() {
    director().reset();
    resetGlobals();
    director().setVisibleSize(wash_play::kScriptSize);
    director().fileUtils().setWritablePath(folder_);
    shell::nativeMain()->applicationDidFinishLaunching();
    director().replaceScene(CarsLevelscreen::createScene());
    frames(2);
    return runningLayer<CarsLevelscreen>();
  }
  std::vector<int> carsWithRosettes(const CarsLevelscreen& street) const {
    std::vector<int> cars;
    for (int car = 1; car <= 5; ++car) {
      if (street.washedStickers[static_cast<std::size_t>(car)] != nullptr) cars.push_back(car);
    }
    return cars;
  }
  int warningsNaming(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(StickerBookPlayTest, WashedCarsAndTheirTimesAreKeptAcrossRunsAndADamagedBookIsSetAside) {
  director().setVisibleSize(wash_play::kScriptSize);
  EXPECT_FALSE(std::filesystem::exists(folder_ + shell::kStickerFileName)) << "a first launch has no book";
  replay(wash_play::playCar(4, ""));
  ASSERT_TRUE(washCompleted);
  EXPECT_EQ(book(), "glimmora stickers 1\ncar 4 1\n");

  // The second run: car 4's rosette on the street, and a second wash of it counts.
  CarsLevelscreen* street = relaunchToTheStreet();
  ASSERT_NE(street, nullptr);
  EXPECT_EQ(carsWithRosettes(*street), std::vector<int>{4});
  EXPECT_EQ(shell::runRecord().timesWashed(4), 1);
  director().reset();
  resetGlobals();
  director().fileUtils().setWritablePath(folder_);
  director().setVisibleSize(wash_play::kScriptSize);
  washCompleted = false;
  replay(wash_play::playCar(4, ""));
  ASSERT_TRUE(washCompleted);
  EXPECT_EQ(book(), "glimmora stickers 1\ncar 4 2\n");
  ASSERT_TRUE(std::filesystem::exists(folder_ + "screenshot2.png")) << "the second run's photo";

  // A damaged book: the street starts empty, with one warning, and the photos are all there.
  for (const std::string& damaged : {std::string("glimmora stickers 1\ncar 4 two\n"), std::string("\x89PNG\r\n"),
                                     std::string("glimmora stickers 1\ncar 9 1\n"), std::string()}) {
    SCOPED_TRACE(damaged);
    std::ofstream(folder_ + shell::kStickerFileName, std::ios::binary | std::ios::trunc) << damaged;
    logLines_.clear();
    street = relaunchToTheStreet();
    ASSERT_NE(street, nullptr);
    EXPECT_TRUE(carsWithRosettes(*street).empty());
    EXPECT_EQ(warningsNaming(shell::kStickerFileName), 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "screenshot1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder_ + "screenshot2.png"));
  }
}

}  // namespace
