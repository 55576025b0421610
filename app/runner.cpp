#include "app/runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/desktop_host.h"
#include "app/script.h"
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

  // Traced runs carry the log lines in the trace instead.
  engine::setLogEcho(!options.trace);
  engine::Director& director = engine::Director::instance();
  director.setVisibleSize(options.size);
  director.fileUtils().setSearchPaths({options.assetDir.empty() ? std::string(GLIMMORA_DEFAULT_ASSET_DIR) : options.assetDir});
  const std::string writable = options.writableDir.empty() ? defaultWritableDir() : options.writableDir;
  std::error_code ignored;
  std::filesystem::create_directories(writable, ignored);
  director.fileUtils().setWritablePath(writable);

  std::string error;
  auto platform = engine::SdlPlatform::create(options.size, options.headless, "Glimmora", &error);
  if (!platform && !options.headless) {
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
  auto frameStart = std::chrono::steady_clock::now();
  int stepped = 0;
  for (int frame = 0; lastFrame < 0 || frame < lastFrame; ++frame) {
    std::vector<std::string> shotsAfterFrame;
    // Script events apply at the first frame whose game time reaches them.
    const double frameTime = director.gameTime() + kFrameSeconds;
    while (nextEvent < script.size() && script[nextEvent].time <= frameTime + 1e-9) {
      const ScriptEvent& event = script[nextEvent++];
      const engine::Vec2 point{event.point.x * scaleX, event.point.y * scaleY};
      switch (event.kind) {
        case ScriptEvent::Kind::Down: director.injectTouchBegan(point); break;
        case ScriptEvent::Kind::Move: director.injectTouchMoved(point); break;
        case ScriptEvent::Kind::Up: director.injectTouchEnded(point); break;
        case ScriptEvent::Kind::Back: director.injectKeyReleased(engine::KeyCode::Back); break;
        case ScriptEvent::Kind::Screenshot: shotsAfterFrame.push_back(event.file); break;
      }
    }
    bool quit = false;
    for (const engine::PlatformEvent& event : platform->pollEvents()) {
      switch (event.kind) {
        case engine::PlatformEvent::Kind::Quit: quit = true; break;
        case engine::PlatformEvent::Kind::TouchDown: director.injectTouchBegan(event.location); break;
        case engine::PlatformEvent::Kind::TouchMove: director.injectTouchMoved(event.location); break;
        case engine::PlatformEvent::Kind::TouchUp: director.injectTouchEnded(event.location); break;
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
    for (const std::string& file : shotsAfterFrame) platform->saveScreenshot(file);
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
  engine::disableTrace();
  engine::logDebug("main", "stopped after %d frames", stepped);
  director.reset();
  director.textureCache().clear();
  return 0;
}

}  // namespace app
