#include "shell/app_delegate.h"

#include "engine/core/log.h"
#include "engine/director.h"
#include "menu/hello_world.h"
#include "photo/snapshot_files.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"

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
  showBanner(kBannerPosition);
  director.runWithScene(HelloWorld::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

void prefetchLaunchImages() { engine::Director::instance().textureCache().prefetch(HelloWorld::imageFiles()); }

std::unique_ptr<AppDelegate> nativeMain() {
  engine::logDebug("main", "native start");
  return std::make_unique<AppDelegate>();
}

}  // namespace shell
