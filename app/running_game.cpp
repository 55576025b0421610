#include "app/running_game.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/art_density.h"
#include "app/drawing_area.h"
#include "app/quit_signals.h"
#include "app/scene_routes.h"
#include "app/script_file.h"
#include "app/startup_checks.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/texture_density.h"
#include "engine/trace.h"

namespace app {
namespace {

constexpr int kDefaultHeadlessFrames = 600;
// With a script, a headless run ends this long after the last event.
constexpr double kScriptTailSeconds = 1.0;
constexpr const char* kTitle = "Glimmora";

}  // namespace

std::unique_ptr<RunningGame> RunningGame::start(const Options& options, int* exitCode, const ProgramPlatform& program) {
  std::vector<ScriptEvent> script;
  if (!options.scriptFile.empty()) {
    std::string error;
    auto events = loadScriptFile(options.scriptFile, &error);
    if (!events) {
      std::fprintf(stderr, "glimmora: %s\n", error.c_str());
      *exitCode = 2;
      return nullptr;
    }
    script = std::move(*events);
  }
  std::error_code notThere;
  if (!options.screenshotDir.empty() && !std::filesystem::is_directory(options.screenshotDir, notThere)) {
    std::fprintf(stderr, "glimmora: the screenshot folder \"%s\" does not exist\n", options.screenshotDir.c_str());
    *exitCode = 2;
    return nullptr;
  }
  std::unique_ptr<RunningGame> game(
      new RunningGame(options, ScriptPlayer(std::move(script), visibleSizeFor(options.size, options.stretch))));
  if (!game->open(exitCode, program)) return nullptr;
  return game;
}

RunningGame::RunningGame(const Options& options, ScriptPlayer script) : options_(options), script_(std::move(script)) {}

bool RunningGame::open(int* exitCode, const ProgramPlatform& program) {
  const std::string assetDir = options_.assetDir.empty() ? program.defaultAssetDir() : options_.assetDir;
  if (const std::string problem = checkAssetFolder(assetDir); !problem.empty()) {
    std::fprintf(stderr, "glimmora: %s\n", problem.c_str());
    *exitCode = 2;
    return false;
  }
  // The game draws in its own shape inside the window or picture of --size.
  const engine::Size visible = visibleSizeFor(options_.size, options_.stretch);
  std::string error;
  if (!options_.recordFile.empty() && !recorder_.begin(options_.recordFile, visible, &error)) {
    std::fprintf(stderr, "glimmora: %s\n", error.c_str());
    *exitCode = 2;
    return false;
  }
  // The game's debug lines reach the terminal only when asked for: --verbose echoes them,
  // --trace carries them in the trace. Errors and warnings always show.
  engine::setLogEcho(options_.verbose && !options_.trace);
  engine::Director& director = engine::Director::instance();
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  director.setVisibleSize(visible);
  director.fileUtils().setSearchPaths({assetDir});
  const std::string writable = options_.writableDir.empty() ? program.defaultWritableDir() : options_.writableDir;
  // Without a place to write, only the snapshots are lost: the game plays on.
  if (const std::string problem = prepareWritableFolder(writable); !problem.empty()) {
    std::fprintf(stderr, "glimmora: warning: %s\n", problem.c_str());
  }
  director.fileUtils().setWritablePath(writable);

  // Before the first thread: the mixer must see the processor's features whole.
  engine::detectCpuFeatures();
  // The game's scenes, before anything may route to one.
  installSceneRoutes();
  // The art for a screen of one pixel a point (headless, and most windows), so that the menu's
  // images decode while the window opens; a high-DPI window or page may want finer art.
  engine::Director::instance().textureCache().setDensity(engine::artDensityFor(designPointPixels(visible, 1.0f)));
  shell::prefetchLaunchImages();
  OpenedPlatform created = program.open(options_, &error);
  if (!created.platform) {
    std::fprintf(stderr, "glimmora: cannot start rendering: %s\n", error.c_str());
    *exitCode = 1;
    return false;
  }
  director.setVisibleSize(visible);
  director.setRenderer(std::move(created.renderer));
  // Before the trace starts: the choice shows with --verbose, and traces stay as they are.
  chooseArtDensity(visible, created.pixelsPerPoint);
  director.setPixelsPerPoint(created.pixelsPerPoint);
  platform_ = std::move(created.platform);
  platform_->setIcon(assetDir + "/glimmora_icon.png");
  if (options_.fullscreen && !platform_->isHeadless()) platform_->setFullscreen(true);
  director.setViewName(kTitle);
  // A player's window lets the frames run on while a photo is written; a headless or scripted
  // run waits for it at the frame's end, so its trace is the same every time.
  director.setWaitForBackgroundWork(platform_->isHeadless() || !script_.empty());
  // The device opens beside the first frames: one that does not answer must not hold them.
  director.audio().setBackend(
      engine::createMixerAudio(options_.mute, program.openAudio ? program.openAudio : engine::openMixerAudio));
  if (options_.trace) engine::enableTrace(stderr);
  engine::logDebug("main", "assets from %s", assetDir.c_str());
  platform_->registerHost();

  delegate_ = shell::nativeMain();
  delegate_->applicationDidFinishLaunching();
  lastFrame_ = options_.frames;
  if (lastFrame_ < 0 && platform_->isHeadless()) {
    lastFrame_ = script_.empty() ? kDefaultHeadlessFrames
                                 : static_cast<int>((script_.lastTime() + kScriptTailSeconds) / kFrameSeconds) + 1;
  }
  return true;
}

RunningGame::~RunningGame() {
  if (platform_) finish();
}

double RunningGame::frameInterval() const { return engine::Director::instance().animationInterval(); }

bool RunningGame::step(double seconds) {
  if (over_) return false;
  if (lastFrame_ >= 0 && frame_ >= lastFrame_) {
    over_ = true;
    return false;
  }
  engine::Director& director = engine::Director::instance();
  // Input applies in the first frame whose game time reaches it.
  const double frameTime = director.gameTime() + seconds;
  std::array<InputSource*, 2> sources{&script_, platform_.get()};
  for (InputSource* source : sources) {
    for (const engine::PlatformEvent& event : source->poll(frameTime)) {
      if (!drawingAreaGate_.admits(event, director.visibleSize())) continue;
      recorder_.record(event, frameTime);
      deliver(event);
    }
  }
  // SIGINT or SIGTERM: the same quit as the window's.
  if (quit_ || quitSignal() != 0) {
    over_ = true;
    return false;
  }
  director.step(seconds);
  // The platform names the file and the reason of a failed save.
  for (const ScreenshotDue& shot : screenshotsOfFrame()) {
    screenshotsFailed_ += platform_->saveScreenshot(shot.path, shot.link) ? 0 : 1;
  }
  ++frame_;
  over_ = director.hasEnded() || (lastFrame_ >= 0 && frame_ >= lastFrame_);
  return !over_;
}

// The one place input reaches the game.
void RunningGame::deliver(const engine::PlatformEvent& event) {
  using Kind = engine::PlatformEvent::Kind;
  engine::Director& director = engine::Director::instance();
  switch (event.kind) {
    case Kind::Quit:
      quit_ = true;
      break;
    case Kind::TouchDown:
      director.injectTouchBegan(event.location);
      break;
    case Kind::TouchMove:
      director.injectTouchMoved(event.location);
      break;
    case Kind::TouchUp:
      director.injectTouchEnded(event.location);
      break;
    case Kind::TouchCancel:
      director.injectTouchCancelled(event.location);
      break;
    case Kind::KeyBack:
      director.injectKeyReleased(engine::KeyCode::Back);
      break;
    case Kind::Minimized:
      delegate_->applicationDidEnterBackground();
      break;
    case Kind::Restored:
      delegate_->applicationWillEnterForeground();
      break;
    case Kind::Resized:
      break;
  }
}

// The script's screenshots reached this frame, then those asked for by frame number. A script
// names plain files, written into the screenshot folder (the current one by default) and never
// through a link: a shared recording must not reach any other file. The player's own paths on
// the command line go where they say, links and all.
std::vector<RunningGame::ScreenshotDue> RunningGame::screenshotsOfFrame() {
  std::vector<ScreenshotDue> shots;
  for (const std::string& name : script_.takeScreenshotsDue()) {
    const std::filesystem::path folder = options_.screenshotDir;
    shots.push_back({(folder / name).string(), engine::FinalLink::Refuse});
  }
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.frame == frame_) shots.push_back({request.file, engine::FinalLink::Follow});
  }
  return shots;
}

int RunningGame::finish() {
  if (exitCode_) return *exitCode_;
  over_ = true;
  engine::Director& director = engine::Director::instance();
  const bool recorded = recorder_.end(std::llround(director.gameTime() / kFrameSeconds));
  engine::disableTrace();
  engine::logDebug("main", "stopped after %d frames", frame_);
  director.reset();
  director.textureCache().clear();
  // The audio device is closed here, under the watchdog the runner armed, not among the
  // program's static objects as it exits, where a device that does not answer would hold it.
  director.audio().setBackend(nullptr);

  // Screenshots asked for but never reached: the run ended first.
  int screenshotsMissed = 0;
  for (const ScreenshotRequest& request : options_.screenshots) {
    if (request.frame < frame_) continue;
    std::fprintf(stderr, "glimmora: screenshot \"%s\" of frame %d was not taken: the run ended after %d frames\n",
                 request.file.c_str(), request.frame, frame_);
    ++screenshotsMissed;
  }
  for (const ScriptEvent& event : script_.unplayed()) {
    if (event.kind != ScriptEvent::Kind::Screenshot) continue;
    std::fprintf(stderr, "glimmora: screenshot \"%s\" at %.3f s was not taken: the run ended after %d frames\n",
                 event.file.c_str(), event.time, frame_);
    ++screenshotsMissed;
  }
  exitCode_ = screenshotsFailed_ + screenshotsMissed > 0 || !recorded ? 1 : 0;
  return *exitCode_;
}

}  // namespace app
