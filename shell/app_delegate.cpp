#include "shell/app_delegate.h"

#include "engine/core/log.h"
#include "engine/director.h"
#include "photo/snapshot_files.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/run_record.h"
#include "shell/scene_routes.h"

namespace shell {
namespace {
// The frame interval as the engine stores it (1/60 s in single precision).
constexpr float kAnimationInterval = 1.0f / 60.0f;
constexpr int kBannerPosition = 1;
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director& director = engine::Director::instance();
  if (!director.hasView()) director.setViewName("extra");
  director.setDisplayStats(false);
  director.setAnimationInterval(kAnimationInterval);
  // Photos of earlier runs stay where they are: this run's first snapshot takes the number
  // after the highest one already in the writable directory.
  SNAP = snapshots::highestSnapshotNumber(director.fileUtils().writablePath());
  // The street shows again the rosettes of the cars washed in earlier runs.
  runRecord().load(director.fileUtils().writablePath());
  showBanner(kBannerPosition);
  const SceneRoute* launch = launchRoute();
  if (launch == nullptr) {
    engine::logError("main", "no scenes: the program set no scene routes");
    return false;
  }
  director.runWithScene(launch->createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

void prefetchLaunchImages() {
  if (const SceneRoute* launch = launchRoute())
    engine::Director::instance().textureCache().prefetch(launch->imageFiles());
}

std::unique_ptr<AppDelegate> nativeMain() {
  engine::logDebug("main", "native start");
  return std::make_unique<AppDelegate>();
}

}  // namespace shell
