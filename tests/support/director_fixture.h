#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene_routes.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/null/recording_audio.h"
#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/scene/scene.h"
#include "shell/design_space.h"

namespace testing_support {

constexpr double kFrame = 1.0 / 60.0;

// A fresh director for each test: no scenes, time 0, the null renderer, images read and
// written through SDL2_image as in the desktop program, audio that plays nothing and records
// every call, and the game's asset folder on the search path.
class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogEcho(false);
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setRenderer(std::make_unique<engine::NullRenderer>());
    director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
    director.audio().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    director.setVisibleSize({shell::kDesignWidth, shell::kDesignHeight});
    director.hostBridge().clear();
    director.fileUtils().setSearchPaths({GLIMMORA_ASSET_DIR});
    // The game's scenes, as the program installs them at start.
    app::installSceneRoutes();
    logSink_ = engine::addLogSink([this](std::string_view tag, std::string_view message) {
      logLines_.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    engine::removeLogSink(logSink_);
    engine::Director::instance().reset();
    engine::Director::instance().audio().setBackend(nullptr);
  }

  engine::Director& director() { return engine::Director::instance(); }
  // Steps `seconds` of game time in frames of 1/60 s.
  void advance(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) director().step(kFrame);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) director().step(kFrame);
  }
  // A touch that goes down and up at `point` (world points), delivered in the next frame.
  void tap(engine::Vec2 point) {
    director().injectTouchBegan(point);
    director().injectTouchEnded(point);
    director().step(kFrame);
  }
  // Every audio call the game made since the test began, in order (empty when a test put in
  // another backend). Tests read audio only here.
  const std::vector<engine::AudioCall>& audioCalls() const {
    static const std::vector<engine::AudioCall> kNone;
    const auto* recorder = dynamic_cast<const engine::RecordingAudioBackend*>(&engine::Director::instance().audio().backend());
    return recorder != nullptr ? recorder->calls() : kNone;
  }
  // Forgets the audio calls recorded so far.
  void clearAudioCalls() {
    if (auto* recorder = dynamic_cast<engine::RecordingAudioBackend*>(&director().audio().backend())) recorder->reset();
  }
  bool logged(const std::string& line) const {
    for (const std::string& logLine : logLines_) {
      if (logLine == line) return true;
    }
    return false;
  }

  std::vector<std::string> logLines_;

 private:
  int logSink_ = 0;
};

}  // namespace testing_support
