#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/background_work.h"
#include "engine/files.h"
#include "engine/host_bridge.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace engine {

class Node;
class Scene;

// Runs the game: owns the running scene, steps time, delivers input and draws.
// One per process; game code reaches it through instance().
class Director {
 public:
  static Director& instance();

  // --- platform ---
  // Takes the renderer (null: the director's own, which draws nowhere); the texture cache is
  // emptied because handles belong to a renderer.
  void setRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& renderer() { return *renderer_; }
  // Takes the codec that reads and writes image files (null: none; every image then shows the
  // placeholder). Kept across reset().
  // Waits for the image decodes under way, which use the codec being replaced.
  void setImageCodec(std::unique_ptr<ImageCodec> codec) {
    textureCache_.dropPrefetched();
    backgroundWork_.collect(true);
    imageCodec_ = std::move(codec);
  }
  ImageCodec* imageCodec() const { return imageCodec_.get(); }
  // Takes the reader every loaded file is read through (null: the filesystem's), as
  // FileUtils::setAssetReader, after waiting for the image decodes that read through the old one.
  // Kept across reset().
  void setAssetReader(std::unique_ptr<AssetReader> reader) {
    textureCache_.dropPrefetched();
    fileUtils_.setAssetReader(std::move(reader));
  }
  // The visible size in points (the design space scaled by the scenes' ratios).
  void setVisibleSize(Size size) { visibleSize_ = size; }
  Size visibleSize() const { return visibleSize_; }
  Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
  // Device pixels a visible point covers on the screen (a high-DPI window's or the page's pixel
  // ratio as drawn); 1 headless and until the platform says.
  void setPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels > 0.0f ? pixels : 1.0f; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double animationInterval() const { return animationInterval_; }
  void setDisplayStats(bool display) { displayStats_ = display; }
  bool isDisplayStats() const { return displayStats_; }
  // The surface the game draws on, by name; empty until the platform or the game makes one.
  void setViewName(std::string name) { viewName_ = std::move(name); }
  const std::string& viewName() const { return viewName_; }
  bool hasView() const { return !viewName_.empty(); }

  // --- scenes ---
  // Makes `scene` the running scene at once (the first scene).
  void runWithScene(std::unique_ptr<Scene> scene);
  // Swaps in `scene` at the end of this frame. Ignored while another change is pending or fading.
  void replaceScene(std::unique_ptr<Scene> scene);
  // Fades to black over half of `seconds` and from black into `scene` over the other half.
  // The incoming scene starts now; the outgoing one keeps running until the fade ends.
  void replaceScene(std::unique_ptr<Scene> scene, float seconds);
  Scene* runningScene() const { return running_.get(); }
  // The scene a fade is bringing in, or null.
  Scene* incomingScene() const { return incoming_.get(); }
  bool isInTransition() const { return incoming_ != nullptr; }
  // False while a change is pending or fading: a change asked for now would be refused.
  bool canChangeScene() const { return !changeBlocked(); }
  // Called with the root-layer class name each time a scene becomes the running one.
  void setSceneObserver(std::function<void(const std::string&)> observer) { sceneObserver_ = std::move(observer); }
  // Called with the incoming root-layer class name and the fade's length when a fade starts.
  void setFadeObserver(std::function<void(const std::string&, float)> observer) { fadeObserver_ = std::move(observer); }

  // --- frame loop ---
  // One frame of `dt` seconds: queued input, timers, actions, drawing, then scene changes and
  // deferred removals. Does nothing while the animation is stopped or after end().
  void step(double dt);
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Asks the program to finish; the loop stops stepping.
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }
  // Seconds of game time stepped so far.
  double gameTime() const { return gameTime_; }
  // Frames stepped so far; the frame being stepped during step().
  std::uint64_t frameCount() const { return frame_; }

  // --- input (queued, delivered at the start of the next step) ---
  void injectTouchBegan(Vec2 location);
  // Moves queued one after another for the same frame reach the listeners as one, the last
  // (its previousLocation is where the finger was at the frame's start).
  void injectTouchMoved(Vec2 location);
  void injectTouchEnded(Vec2 location);
  // The system took the touch away at `location` (its last known point): claimers hear
  // onCancelled, or onEnded when they have no cancelled handler.
  void injectTouchCancelled(Vec2 location);
  void injectKeyReleased(KeyCode key);

  // --- services ---
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actionManager_; }
  TextureCache& textureCache() { return textureCache_; }
  FileUtils& fileUtils() { return fileUtils_; }
  Audio& audio() { return audio_; }
  HostBridge& hostBridge() { return hostBridge_; }

  // Runs `work` once right after the frame being stepped has drawn (called between frames:
  // after the next frame draws). Work that reset() finds still queued is dropped.
  void runAfterDraw(std::function<void()> work) { afterDraw_.push_back(std::move(work)); }
  // Work off the game's thread; its finishes run right after a frame draws, following the
  // after-draw work. By default each frame waits there for the work started before, so a run
  // of fixed steps hears every outcome at the same frame; a player's window sets this false
  // and a finish comes at the first frame's end after its work is done.
  BackgroundWork& backgroundWork() { return backgroundWork_; }
  void setWaitForBackgroundWork(bool wait) { waitForBackgroundWork_ = wait; }
  bool waitsForBackgroundWork() const { return waitForBackgroundWork_; }
  // Keeps a detached node alive until the end of the frame.
  void releaseAtEndOfFrame(std::unique_ptr<Node> node);
  // Drops touch claims held by a node that is going away.
  void forgetTouchClaims(const Node* node);

  // Drops every scene, timer, action and queued event, empties the texture cache and sets time
  // back to 0, and the art's density and the pixels a point back to 1; keeps the renderer and
  // the services' settings. For tests and restarts.
  void reset();

 private:
  Director();
  ~Director();

  struct InputEvent {
    enum class Kind { Began, Moved, Ended, Cancelled, Key } kind;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
  };
  struct TouchClaim {
    Node* node;
    std::size_t listener;
  };
  void deliver(const InputEvent& event);
  void deliverKey(KeyCode key);
  void draw();
  void finishFrame();
  void announceRunningScene();
  bool changeBlocked() const { return pending_ != nullptr || incoming_ != nullptr; }

  // Services first: scenes hold nodes that unregister from them when destroyed.
  Scheduler scheduler_;
  ActionManager actionManager_;
  FileUtils fileUtils_;
  Audio audio_;
  HostBridge hostBridge_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<ImageCodec> imageCodec_;
  TextureCache textureCache_;

  Size visibleSize_{1024.0f, 768.0f};
  float pixelsPerPoint_ = 1.0f;
  double animationInterval_ = 1.0 / 60.0;
  bool displayStats_ = false;
  std::string viewName_;
  bool animating_ = true;
  bool ended_ = false;
  double gameTime_ = 0.0;
  std::uint64_t frame_ = 0;

  std::vector<InputEvent> queuedInput_;
  std::vector<TouchClaim> claims_;
  Vec2 touchStart_;
  Vec2 touchPrevious_;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> pending_;
  std::unique_ptr<Scene> incoming_;
  double fadeDuration_ = 0.0;
  double fadeElapsed_ = 0.0;
  std::vector<std::unique_ptr<Node>> releasePool_;
  std::vector<std::function<void()>> afterDraw_;
  BackgroundWork backgroundWork_;
  bool waitForBackgroundWork_ = true;
  std::function<void(const std::string&)> sceneObserver_;
  std::function<void(const std::string&, float)> fadeObserver_;
};

}  // namespace engine
