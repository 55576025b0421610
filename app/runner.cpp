#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/asset_check.h"
#include "app/asset_location.h"
#include "app/desktop_host.h"
#include "app/recorder.h"
#include "app/script.h"
#include "app/startup_checks.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/backend/sdl/sdl_platform.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/trace.h"
#include "shell/app_delegate.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;
// With a script, a headless run ends this long after the last event.
constexpr double kScriptTailSeconds = 1.0;

std::string defaultWritableDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (dataHome != nullptr && *dataHome != '\0') {
    base = dataHome;
  } else if (home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "glimmora").string();
}

std::optional<std::vector<ScriptEvent>> loadScript(const std::string& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read script " + file;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto events = parseScript(text.str(), &why);
  if (!events) *error = file + ": " + why;
  return events;
}

}  // namespace

int runGame(const Options& options) {
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (!options.checkAssetsDir.empty()) return checkAssets(options.checkAssetsDir, stdout);
  std::vector<ScriptEvent> script;
  if (!options.scriptFile.empty()) {
    std::string error;
    auto events = loadScript(options.scriptFile, &error);
    if (!events) {
      std::fprintf(stderr, "glimmora: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*events);
  }
  const std::string assetDir = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
  if (const std::string problem = checkAssetFolder(assetDir); !problem.empty()) {
    std::fprintf(stderr, "glimmora: %s\n", problem.c_str());
    return 2;
  }
  ScriptRecorder recorder;
  if (!options.recordFile.empty()) {
    std::string error;
    if (!recorder.begin(options.recordFile, options.size, &error)) {
      std::fprintf(stderr, "glimmora: %s\n", error.c_str());
      return 2;
    }
  }

  // The game's debug lines reach the terminal only when asked for: --verbose echoes them,
  // --trace carries them in the trace. Errors and warnings always show.
  engine::setLogEcho(options.verbose && !options.trace);
  engine::Director& director = engine::Director::instance();
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  director.setVisibleSize(options.size);
  director.fileUtils().setSearchPaths({assetDir});
  const std::string writable = options.writableDir.empty() ? defaultWritableDir() : options.writableDir;
  // Without a place to write, only the snapshots are lost: the game plays on.
  if (const std::string problem = prepareWritableFolder(writable); !problem.empty()) {
    std::fprintf(stderr, "glimmora: warning: %s\n", problem.c_str());
  }
  director.fileUtils().setWritablePath(writable);

  // The menu's images decode while the window opens.
  shell::prefetchLaunchImages();
  bool headless = options.headless;
  if (!headless) {
    if (const std::string problem = missingDisplay(); !problem.empty()) {
      std::fprintf(stderr, "glimmora: %s; running headless\n", problem.c_str());
      headless = true;
    }
  }
  std::string error;
  auto platform = engine::SdlPlatform::create(options.size, headless, "Glimmora", &error, options.renderer);
  if (!platform && !headless) {
    std::fprintf(stderr, "glimmora: no window (%s); running headless\n", error.c_str());
    platform = engine::SdlPlatform::create(options.size, true, "Glimmora", &error);
  }
  if (!platform) {
    std::fprintf(stderr, "glimmora: cannot start rendering: %s\n", error.c_str());
    return 1;
  }
  director.setViewName("Glimmora");
  director.audio().setBackend(engine::createDesktopAudio(options.mute));
  if (options.trace) engine::enableTrace(stderr);
  engine::logDebug("main", "assets from %s", assetDir.c_str());
  registerDesktopHost([&platform](const std::string& text) { return platform->copyToClipboard(text); });

  std::unique_ptr<shell::AppDelegate> delegate = shell::nativeMain();
  delegate->applicationDidFinishLaunching();

  int lastFrame = options.frames;  // frames to run; -1 = until the game or the window ends
  if (lastFrame < 0 && platform->isHeadless()) {
    lastFrame = script.empty() ? kDefaultHeadlessFrames
                               : static_cast<int>((script.back().time + kScriptTailSeconds) / kFrameSeconds) + 1;
  }
  const float scaleX = options.size.width / 1024.0f;
  const float scaleY = options.size.height / 768.0f;
  std::size_t nextEvent = 0;
  int screenshotsFailed = 0;
  auto frameStart = std::chrono::steady_clock::now();
  int stepped = 0;
  for (int frame = 0; lastFrame < 0 || frame < lastFrame; ++frame) {
    std::vector<std::string> shotsAfterFrame;
    // Script events apply at the first frame whose game time reaches them.
    const double frameTime = director.gameTime() + kFrameSeconds;
    while (nextEvent < script.size() && script[nextEvent].time <= frameTime + kScriptTimeSlack) {
      const ScriptEvent& event = script[nextEvent++];
      const engine::Vec2 point{event.point.x * scaleX, event.point.y * scaleY};
      recorder.record(event.kind, point, frameTime);
      switch (event.kind) {
        case ScriptEvent::Kind::Down: director.injectTouchBegan(point); break;
        case ScriptEvent::Kind::Move: director.injectTouchMoved(point); break;
        case ScriptEvent::Kind::Up: director.injectTouchEnded(point); break;
        case ScriptEvent::Kind::Cancel: director.injectTouchCancelled(point); break;
        case ScriptEvent::Kind::Back: director.injectKeyReleased(engine::KeyCode::Back); break;
        case ScriptEvent::Kind::Screenshot: shotsAfterFrame.push_back(event.file); break;
      }
    }
    bool quit = false;
    for (const engine::PlatformEvent& event : platform->pollEvents()) {
      recorder.record(event, frameTime);
      switch (event.kind) {
        case engine::PlatformEvent::Kind::Quit: quit = true; break;
        case engine::PlatformEvent::Kind::TouchDown: director.injectTouchBegan(event.location); break;
        case engine::PlatformEvent::Kind::TouchMove: director.injectTouchMoved(event.location); break;
        case engine::PlatformEvent::Kind::TouchUp: director.injectTouchEnded(event.location); break;
        case engine::PlatformEvent::Kind::TouchCancel: director.injectTouchCancelled(event.location); break;
        case engine::PlatformEvent::Kind::KeyBack: director.injectKeyReleased(engine::KeyCode::Back); break;
        case engine::PlatformEvent::Kind::Minimized: delegate->applicationDidEnterBackground(); break;
        case engine::PlatformEvent::Kind::Restored: delegate->applicationWillEnterForeground(); break;
        case engine::PlatformEvent::Kind::Resized: break;
      }
    }
    if (quit) break;

    director.step(kFrameSeconds);
    ++stepped;
    for (const ScreenshotRequest& request : options.screenshots) {
      if (request.frame == frame) shotsAfterFrame.push_back(request.file);
    }
    // The platform names the file and the reason of a failed save.
    for (const std::string& file : shotsAfterFrame) screenshotsFailed += platform->saveScreenshot(file) ? 0 : 1;
    if (director.hasEnded()) break;

    if (!platform->isHeadless()) {
      frameStart += std::chrono::microseconds(16667);
      const auto now = std::chrono::steady_clock::now();
      if (frameStart > now) {
        std::this_thread::sleep_for(frameStart - now);
      } else {
        frameStart = now;  // fell behind: do not try to catch up
      }
    }
  }
  recorder.end(std::llround(director.gameTime() / kFrameSeconds));
  engine::disableTrace();
  engine::logDebug("main", "stopped after %d frames", stepped);
  director.reset();
  director.textureCache().clear();

  // Screenshots asked for but never reached: the run ended first.
  int screenshotsMissed = 0;
  for (const ScreenshotRequest& request : options.screenshots) {
    if (request.frame < stepped) continue;
    std::fprintf(stderr, "glimmora: screenshot \"%s\" of frame %d was not taken: the run ended after %d frames\n",
                 request.file.c_str(), request.frame, stepped);
    ++screenshotsMissed;
  }
  for (std::size_t i = nextEvent; i < script.size(); ++i) {
    if (script[i].kind != ScriptEvent::Kind::Screenshot) continue;
    std::fprintf(stderr, "glimmora: screenshot \"%s\" at %.3f s was not taken: the run ended after %d frames\n",
                 script[i].file.c_str(), script[i].time, stepped);
    ++screenshotsMissed;
  }
  return screenshotsFailed + screenshotsMissed > 0 ? 1 : 0;
}

}  // namespace app
