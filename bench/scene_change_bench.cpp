// Every scene change of a whole road, and the photo booth's capture, timed frame by frame: the
// road of each car (tests/wash/data/wash_car<N>.script) played from the launch to the photo
// shown, headless and, where a display exists, in a window, at 1024 x 768 and 1920 x 1080.
//
//   scene_change_bench [--runs=N] [--sizes=WxH[,WxH...]] [--places=headless,window]
//
// For each change it prints the scene's build alone (its createScene) and the frame it runs in,
// then the longest frame of the second after it (the fade, with the new scene's first draws),
// each as the median over the runs with the range; against the goal of one frame (16.7 ms).
// For the booth, which here runs on its own a few seconds before the camera's tap, it prints its
// median frame (and that of its frames that drew anything), the capture frame and the longest
// frame from the capture to the photo on show, against the goal of 1.5 x the booth's median.
// The game runs as a player's window does: a save's encode does not hold the frames up, and the
// loading screen's frames come at the game's pace (headless ones as fast as they can, as the
// desktop program's headless frames do).
// Exit 1 when a road did not reach the photo, or a window did not open.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_start.h"
#include "bench/support/display.h"
#include "bench/support/road_row.h"
#include "bench/support/scene_run.h"
#include "bench/support/window_start.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director.h"
#include "menu/hello_world.h"
#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/app_delegate.h"
#include "shell/globals.h"
#include "shell/scene_routes.h"
#include "wash/car_wash_view.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::kDt;
using engine::Director;

constexpr double kFrameBudget = 1.0 / 60.0;
constexpr double kCaptureGoal = 1.5;   // the capture's frames over the booth's median
constexpr double kAfterSeconds = 1.0;  // frames watched after a build or a capture
constexpr double kRoadTail = 2.0;      // game time played after the road's last touch
// The road taps the camera as the booth's fade ends; here the booth first runs on its own a
// while, for its ordinary frames.
constexpr double kBoothWait = 3.0;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The last scene build's time, written by the routes below.
double gLastBuild = 0.0;
template <std::unique_ptr<engine::Scene> (*Create)()>
std::unique_ptr<engine::Scene> timedBuild() {
  const Clock::time_point start = Clock::now();
  std::unique_ptr<engine::Scene> scene = Create();
  gLastBuild = secondsSince(start);
  return scene;
}

// The game's routes, each build timed (the menu reaches the loading screen by its own call,
// so that build shows only in its frame).
void installTimedRoutes() {
  shell::setSceneRoutes({
      {"HelloWorld", shell::kNotRouted, &timedBuild<&HelloWorld::createScene>, &HelloWorld::imageFiles},
      {"CarsLevelscreen", 1, &timedBuild<&CarsLevelscreen::createScene>, &CarsLevelscreen::imageFiles},
      {"CarWashView", 2, &timedBuild<&CarWashView::createScene>, &CarWashView::imageFiles},
      {"CameraView", 3, &timedBuild<&CameraView::createScene>, &CameraView::imageFiles},
  });
}

// What one run of one road measured, by the change's name ("menu", "HelloWorld > LoadingScreen").
struct RoadTimes {
  std::map<std::string, std::vector<double>> builds;  // the createScene alone
  std::map<std::string, std::vector<double>> frames;  // the frame it ran in
  std::map<std::string, std::vector<double>> after;   // the longest of the second after
  std::vector<double> booth;                          // the booth's frames away from a capture
  std::vector<double> boothDrawn;                     // those of them that drew something
  std::vector<double> captureFrames;                  // the frame of each capture
  std::vector<double> captureWorst;                   // the longest from a capture to its photo
  bool reachedPhoto = false;
};

// The booth running with no fade, or null.
CameraView* runningBooth() {
  Director& director = Director::instance();
  if (director.isInTransition() || director.runningScene() == nullptr) return nullptr;
  const auto& children = director.runningScene()->children();
  return children.empty() ? nullptr : dynamic_cast<CameraView*>(children.front().get());
}

const char* shortName(const std::string& className) {
  static const std::map<std::string, const char*> names = {{"HelloWorld", "menu"},
                                                           {"LoadingScreen", "loading"},
                                                           {"CarsLevelscreen", "selection"},
                                                           {"CarWashView", "wash"},
                                                           {"CameraView", "booth"}};
  const auto it = names.find(className);
  return it == names.end() ? className.c_str() : it->second;
}

// Plays the road of `car` at `width` x `height`, in a window or headless, into `times`.
void playRoad(int car, int width, int height, bool window, RoadTimes& times) {
  Director& director = Director::instance();
  bench_support::prepareDirector(width, height);
  installTimedRoutes();
  // A folder of this process's own: two runs side by side must not share their snapshots.
  const std::filesystem::path writable = std::filesystem::temp_directory_path() /
                                         ("scene_change_bench_" + std::to_string(getpid()) + "_" + std::to_string(car));
  std::filesystem::remove_all(writable);
  std::filesystem::create_directories(writable);
  director.fileUtils().setWritablePath(writable.string());
  director.setWaitForBackgroundWork(false);

  // As the desktop program starts: the menu's images decoding while the window opens.
  shell::prefetchLaunchImages();
  std::unique_ptr<engine::SdlPlatform> platform;
  if (window) {
    platform = bench_support::startWindow("the road's window", [&](std::string& error) {
      return engine::SdlPlatform::create({static_cast<float>(width), static_cast<float>(height)}, false,
                                         "scene change bench", &error)
          .installIntoDirector();
    });
  } else {
    director.setRenderer(engine::SdlRenderer::createHeadless(width, height, nullptr));
  }

  // Scene changes as they happen: a fade starts in the frame that built its scene; a swap
  // with no fade shows when the scene becomes the running one without a fade before it.
  std::optional<std::string> builtThisFrame;
  std::string running = "HelloWorld";
  std::string fading;
  director.setFadeObserver([&](const std::string& name, float) {
    builtThisFrame = std::string(shortName(running)) + " > " + shortName(name);
    fading = name;
  });
  director.setSceneObserver([&](const std::string& name) {
    if (name != fading && name != running) builtThisFrame = std::string(shortName(running)) + " > " + shortName(name);
    if (name == fading) fading.clear();
    running = name;
  });

  std::unique_ptr<shell::AppDelegate> delegate = shell::nativeMain();
  gLastBuild = 0.0;
  delegate->applicationDidFinishLaunching();
  times.builds["menu"].push_back(gLastBuild);
  gLastBuild = 0.0;
  builtThisFrame.reset();

  const std::vector<bench_support::TimedTouch> touches = bench_support::roadTouches(car);
  bench_support::SceneRow road{"road", &HelloWorld::createScene, 0.0, touches, 0.0, width, height};
  bench_support::nextTouch() = 0;
  double end = (touches.empty() ? 0.0 : touches.back().seconds) + kRoadTail;
  bool boothWaited = false;

  // The change or capture being watched, and until when.
  std::string watching;
  double watchUntil = -1.0;
  double worst = 0.0;
  bool flashShown = false;
  while (director.gameTime() < end) {
    const Clock::time_point start = Clock::now();
    if (platform) platform->pollEvents();
    bench_support::deliverDueTouches(road);
    director.step(kDt);
    const double seconds = secondsSince(start);
    // A window's loop runs no faster than the game's frames (app/runner.cpp): the loading
    // screen's ten seconds are the ten seconds its prefetch has. Its own frames are not timed.
    if (platform && running == "LoadingScreen" && !director.isInTransition()) {
      std::this_thread::sleep_until(start +
                                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kDt)));
    }

    if (watchUntil >= 0.0) {
      worst = std::max(worst, seconds);
      if (director.gameTime() >= watchUntil) {
        (watching == "capture" ? times.captureWorst : times.after[watching]).push_back(worst);
        watchUntil = -1.0;
      }
    }
    CameraView* booth = runningBooth();
    if (booth != nullptr && !boothWaited) {
      boothWaited = true;
      for (std::size_t i = bench_support::nextTouch(); i < road.touches.size(); ++i)
        road.touches[i].seconds += kBoothWait;
      end += kBoothWait;
    }
    const bool flashNow = booth != nullptr && booth->flash->isVisible() && booth->flash->opacity() == 250;
    if (builtThisFrame) {
      times.frames[*builtThisFrame].push_back(seconds);
      if (gLastBuild > 0.0) times.builds[*builtThisFrame].push_back(gLastBuild);
      watching = *builtThisFrame;
      watchUntil = director.gameTime() + kAfterSeconds;
      worst = 0.0;
      builtThisFrame.reset();
      gLastBuild = 0.0;
    } else if (flashNow && !flashShown) {
      // The capture draws the booth into its picture and reads its pixels in this frame.
      times.captureFrames.push_back(seconds);
      times.reachedPhoto = true;
      watching = "capture";
      watchUntil = director.gameTime() + kAfterSeconds;
      worst = seconds;
    } else if (booth != nullptr && watchUntil < 0.0) {
      times.booth.push_back(seconds);
      const auto* renderer = dynamic_cast<const engine::SdlRenderer*>(&director.renderer());
      if (renderer != nullptr && renderer->lastFramePixels() > 0) times.boothDrawn.push_back(seconds);
    }
    flashShown = flashNow;
  }
  // The last save's file is in place before the folder goes.
  director.backgroundWork().collect(true);
  director.setFadeObserver({});
  director.setSceneObserver({});
  director.reset();
  if (platform) {
    platform.reset();
  } else {
    director.setRenderer(nullptr);
  }
  std::filesystem::remove_all(writable);
}

struct Spread {
  double median = 0.0, low = 0.0, high = 0.0;
  std::size_t count = 0;
};
Spread spreadOf(std::vector<double> values) {
  Spread spread;
  spread.count = values.size();
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
  spread.low = values.front();
  spread.high = values.back();
  return spread;
}
std::string describe(const Spread& spread) {
  char text[96];
  std::snprintf(text, sizeof text, "%7.2f ms (%6.2f to %6.2f, %zu)", spread.median * 1e3, spread.low * 1e3,
                spread.high * 1e3, spread.count);
  return text;
}
const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// The changes in the order a road meets them.
const std::vector<std::string>& changeOrder() {
  static const std::vector<std::string> order = {
      "menu",           "menu > loading", "loading > selection", "selection > loading",
      "loading > wash", "wash > loading", "loading > booth",
  };
  return order;
}

void printPlace(const std::string& title, const RoadTimes& times) {
  std::printf("\n%s\n", title.c_str());
  std::printf("  %-20s %-36s %-36s %s\n", "change", "build (createScene)", "its frame",
              "longest frame of the second after");
  for (const std::string& change : changeOrder()) {
    const auto builds = times.builds.find(change);
    const auto frames = times.frames.find(change);
    const auto after = times.after.find(change);
    const std::string build =
        builds == times.builds.end() ? "(by the menu's own call)" : describe(spreadOf(builds->second));
    const std::string frame = frames == times.frames.end() ? "(the launch)" : describe(spreadOf(frames->second));
    const std::string later = after == times.after.end() ? "" : describe(spreadOf(after->second));
    // The goal: the frame a player sees it in, or the launch's build, within one frame.
    const double worstMedian =
        std::max(frames == times.frames.end() ? spreadOf(builds->second).median : spreadOf(frames->second).median,
                 after == times.after.end() ? 0.0 : spreadOf(after->second).median);
    std::printf("  %-20s %-36s %-36s %-36s goal %.1f ms: %s\n", change.c_str(), build.c_str(), frame.c_str(),
                later.c_str(), kFrameBudget * 1e3, verdict(worstMedian <= kFrameBudget));
  }
  const Spread booth = spreadOf(times.booth);
  const Spread drawn = spreadOf(times.boothDrawn);
  const Spread capture = spreadOf(times.captureFrames);
  const Spread worst = spreadOf(times.captureWorst);
  const auto over = [](const Spread& a, const Spread& b) { return b.median > 0.0 ? a.median / b.median : 0.0; };
  // A booth frame in which nothing changed draws nothing: its median is also given over the
  // frames that drew.
  std::printf("  booth's frames        %s\n", describe(booth).c_str());
  std::printf("  those that drew       %s\n", describe(drawn).c_str());
  std::printf("  capture frame         %s  %.2f x the booth's median, %.2f x that of its frames that drew\n",
              describe(capture).c_str(), over(capture, booth), over(capture, drawn));
  std::printf(
      "  longest to the photo  %s  %.2f x the booth's median, %.2f x that of its frames that drew"
      " (goal <= %.1f x, every run: %s)\n",
      describe(worst).c_str(), over(worst, booth), over(worst, drawn), kCaptureGoal,
      verdict(booth.median > 0.0 && worst.high <= kCaptureGoal * booth.median));
}

std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    if (comma > from) parts.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  std::string runsText = "5";
  std::string sizesText = "1024x768,1920x1080";
  std::string placesText = "headless,window";
  if (!bench_support::startBenchmarks(argc, argv,
                                      {{"--runs=", &runsText}, {"--sizes=", &sizesText}, {"--places=", &placesText}}))
    return 1;
  const int runs = std::max(1, std::atoi(runsText.c_str()));
  bool failed = false;
  for (const std::string& place : splitCommas(placesText)) {
    const bool window = place == "window";
    if (window && !bench_support::hasDisplay()) {
      std::printf("\nno display: the window runs are left out\n");
      continue;
    }
    for (const std::string& size : splitCommas(sizesText)) {
      int width = 0, height = 0;
      if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "--sizes wants WxH, for example 1024x768\n");
        return 1;
      }
      RoadTimes times;
      for (int run = 0; run < runs; ++run) {
        RoadTimes one;
        playRoad(1 + run % 5, width, height, window, one);
        if (!one.reachedPhoto) {
          std::printf("the road of car %d at %s (%s) took no photo\n", 1 + run % 5, size.c_str(), place.c_str());
          failed = true;
        }
        for (auto& [name, values] : one.builds)
          times.builds[name].insert(times.builds[name].end(), values.begin(), values.end());
        for (auto& [name, values] : one.frames)
          times.frames[name].insert(times.frames[name].end(), values.begin(), values.end());
        for (auto& [name, values] : one.after)
          times.after[name].insert(times.after[name].end(), values.begin(), values.end());
        times.booth.insert(times.booth.end(), one.booth.begin(), one.booth.end());
        times.boothDrawn.insert(times.boothDrawn.end(), one.boothDrawn.begin(), one.boothDrawn.end());
        times.captureFrames.insert(times.captureFrames.end(), one.captureFrames.begin(), one.captureFrames.end());
        times.captureWorst.insert(times.captureWorst.end(), one.captureWorst.begin(), one.captureWorst.end());
      }
      printPlace(place + " " + size + ", " + std::to_string(runs) + " roads (cars 1 to 5 in turn)", times);
    }
  }
  return failed ? 1 : 0;
}
