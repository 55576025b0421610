#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/director.h"
#include "engine/scene/scene.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "shell/host_bridge.h"
#include "shell/settings.h"
#include "support/director_fixture.h"

namespace testing_support {

// One call that reached the host, as the phone's Java side would have seen it.
struct HostCall {
  std::string classPath;
  std::string method;
  std::vector<engine::HostArg> args;
};

// A launch-fresh game: globals at their launch values, a host that records the five calls,
// audio that records every call, and a trace of scene changes with their game times.
class GameTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    resetGlobals();
    auto record = [this](std::string classPath, std::string method) {
      return [this, classPath, method](const std::vector<engine::HostArg>& args) {
        hostCalls.push_back({classPath, method, args});
      };
    };
    engine::HostBridge& bridge = director().hostBridge();
    for (const auto& [method, signature] : std::vector<std::pair<const char*, const char*>>{
             {shell::kShowBannerMethod, shell::kShowBannerSignature},
             {shell::kHideBannerMethod, shell::kHideBannerSignature},
             {shell::kFullScreenAdMethod, shell::kFullScreenAdSignature},
             {shell::kShareMethod, shell::kShareSignature}}) {
      bridge.registerStaticMethod(shell::kHostBridgeClass, method, signature, record(shell::kHostBridgeClass, method));
    }
    bridge.registerStaticMethod(shell::kHostActivityClass, shell::kExitMethod, shell::kExitSignature,
                                record(shell::kHostActivityClass, shell::kExitMethod));
    director().setSceneObserver([this](const std::string& name) { sceneChanges.push_back({name, director().gameTime()}); });
  }
  void TearDown() override {
    director().setSceneObserver(nullptr);
    director().hostBridge().clear();
    DirectorTest::TearDown();
  }

  // The root layer of the running scene, as its class.
  template <class T>
  T* runningLayer() {
    engine::Scene* scene = director().runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return dynamic_cast<T*>(scene->children().front().get());
  }
  std::string runningName() {
    engine::Scene* scene = director().runningScene();
    return scene ? scene->rootLayerClassName() : "";
  }
  // Taps a design point of the 1024 x 768 space, scaled to the visible size.
  void tapDesign(float x, float y) {
    const engine::Size visible = director().visibleSize();
    tap(shell::designToPoints({x, y}, visible));
  }
  int hostCallCount(const std::string& method) const {
    int count = 0;
    for (const HostCall& call : hostCalls) count += call.method == method ? 1 : 0;
    return count;
  }
  // audioCalls() (DirectorTest): every audio call the game made since the test began.
  // The effects played, by asset name, in order.
  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audioCalls()) {
      if (call.kind == engine::AudioCall::Kind::PlayEffect) files.push_back(call.file);
    }
    return files;
  }
  int countOf(const std::vector<std::string>& files, const std::string& file) const {
    int count = 0;
    for (const std::string& f : files) count += f == file ? 1 : 0;
    return count;
  }

  struct SceneChange {
    std::string name;
    double time;
  };
  std::vector<HostCall> hostCalls;
  std::vector<SceneChange> sceneChanges;
};

}  // namespace testing_support
