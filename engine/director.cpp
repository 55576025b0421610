#include "engine/director.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-7;
// How far the fade reaches past the visible size, in multiples of its longer side.
constexpr float kFadeReach = 4.0f;

// Until the program installs a renderer (and after it takes its own away) frames draw nowhere.
// The core keeps this one so that it needs no backend.
class IdleRenderer : public Renderer {
 public:
  TextureHandle createTexture(const Image&) override { return 0; }
  void destroyTexture(TextureHandle) override {}
  void updateTexture(TextureHandle, const Image&, const TexelRect&) override {}
  void beginFrame(Size) override {}
  void drawQuad(const Quad&, TextureHandle, BlendMode) override {}
  void endFrame() override {}
  std::optional<Image> readFrame() override { return std::nullopt; }
  RenderTargetHandle createRenderTarget(int, int) override { return 0; }
  void destroyRenderTarget(RenderTargetHandle) override {}
  void beginRenderTarget(RenderTargetHandle, Size) override {}
  void endRenderTarget() override {}
  std::optional<Image> readRenderTarget(RenderTargetHandle) override { return std::nullopt; }
};

// Lists the nodes that have touch or key listeners, back to front; callers walk the list in
// reverse. A removed node hides its whole subtree. The split at z zero relies on children() being
// sorted by local z order.
void collectTouchNodes(Node& node, std::vector<Node*>& out) {
  if (node.isRemoved()) return;
  // Draw order: children below zero, the node, the rest.
  const auto& children = node.children();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collectTouchNodes(*children[i], out);
  if (!node.touchListeners().empty() || !node.keyListeners().empty()) out.push_back(&node);
  for (; i < children.size(); ++i) collectTouchNodes(*children[i], out);
}
}  // namespace

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() : renderer_(std::make_unique<IdleRenderer>()) {}

Director::~Director() {
  // Scenes go first, while the services their nodes unregister from are still whole.
  releasePool_.clear();
  incoming_.reset();
  pending_.reset();
  running_.reset();
  textureCache_.clear();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  // Emptied while the old renderer is still installed, since the cached handles belong to it.
  textureCache_.clear();
  renderer_ = renderer ? std::move(renderer) : std::make_unique<IdleRenderer>();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // The old scene may be the caller, so it goes to the pool instead of being destroyed here.
  if (running_) releasePool_.push_back(std::move(running_));
  running_ = std::move(scene);
  announceRunningScene();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  if (changeBlocked()) {
    // Only one change ever takes effect; the refused scene goes at the end of the frame.
    releasePool_.push_back(std::move(scene));
  } else if (!running_) {
    // With nothing running there is no scene to protect, so the change need not wait for the end
    // of the frame.
    runWithScene(std::move(scene));
  } else {
    pending_ = std::move(scene);
  }
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float seconds) {
  // Without a length or a scene to fade from, this becomes a plain change, which also deals with a
  // null scene.
  if (seconds <= 0.0f || !running_) {
    replaceScene(std::move(scene));
    return;
  }
  if (!scene) return;
  if (changeBlocked()) {
    releasePool_.push_back(std::move(scene));
    return;
  }
  incoming_ = std::move(scene);
  fadeDuration_ = seconds;
  fadeElapsed_ = 0.0;
  // The outgoing scene keeps running, but its listeners hear no more of a touch they had claimed.
  claims_.clear();
  if (fadeObserver_) fadeObserver_(incoming_->rootLayerClassName(), seconds);
}

void Director::step(double dt) {
  if (!animating_ || ended_) return;
  ++frame_;
  gameTime_ += dt;
  audio_.update();

  std::vector<InputEvent> events;
  events.swap(queuedInput_);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const InputEvent& event = events[i];
    // A finger's moves count once a frame, however often the device reports them: of the moves
    // that arrived together, the scene hears the last, with the frame's start as its previous
    // point (so what follows the path still follows all of it). A rub then does as much in a
    // frame on a 240 Hz panel or a fast mouse as on a 60 Hz screen.
    const bool overtaken =
        event.kind == InputEvent::Kind::Moved && i + 1 < events.size() && events[i + 1].kind == InputEvent::Kind::Moved;
    if (overtaken) continue;
    // While a fade runs, the player's input goes nowhere.
    if (isInTransition() || !running_) continue;
    deliver(event);
  }

  scheduler_.tick(dt, frame_);
  actionManager_.tick(dt, frame_);
  if (incoming_) fadeElapsed_ += dt;
  draw();
  // Work queued while it runs waits for the next frame's draw.
  std::vector<std::function<void()>> afterDraw;
  afterDraw.swap(afterDraw_);
  for (const std::function<void()>& work : afterDraw) work();
  backgroundWork_.collect(waitForBackgroundWork_);
  finishFrame();
}

void Director::draw() {
  Renderer& target = *renderer_;
  target.beginFrame(visibleSize_);
  float overlay = 0.0f;
  Scene* shown = running_.get();
  if (incoming_) {
    const double half = fadeDuration_ * 0.5;
    if (fadeElapsed_ < half) {
      overlay = static_cast<float>(fadeElapsed_ / half);
    } else {
      shown = incoming_.get();
      overlay = static_cast<float>(1.0 - (fadeElapsed_ - half) / half);
    }
  }
  if (shown != nullptr) shown->visit(target, Affine::identity());
  overlay = std::clamp(overlay, 0.0f, 1.0f);
  if (overlay > 0.0f) {
    const Color4B black{0, 0, 0, static_cast<std::uint8_t>(overlay * 255.0f + 0.5f)};
    // The fade darkens the world beyond the picture too: the quad reaches far past the visible
    // size on every side, wider than any screen's shape leaves beside the picture.
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    const float reach = kFadeReach * std::max(w, h);
    Quad quad;
    quad.corners[0] = {{-reach, -reach}, black, 0, 1};
    quad.corners[1] = {{w + reach, -reach}, black, 1, 1};
    quad.corners[2] = {{w + reach, h + reach}, black, 1, 0};
    quad.corners[3] = {{-reach, h + reach}, black, 0, 0};
    target.beginBackdrop();
    target.drawQuad(quad, 0, BlendMode::Alpha);
    target.endBackdrop();
  }
  target.endFrame();
}

void Director::finishFrame() {
  if (pending_) {
    releasePool_.push_back(std::move(running_));
    running_ = std::move(pending_);
    claims_.clear();
    announceRunningScene();
  }
  if (incoming_ && fadeElapsed_ >= fadeDuration_ - kTimeEpsilon) {
    releasePool_.push_back(std::move(running_));
    running_ = std::move(incoming_);
    claims_.clear();
    announceRunningScene();
  }
  // Destroy in a local first: destructors may detach more nodes into the pool.
  const bool released = !releasePool_.empty();
  while (!releasePool_.empty()) {
    std::vector<std::unique_ptr<Node>> doomed;
    doomed.swap(releasePool_);
    doomed.clear();
  }
  // What they showed may be shown by nothing now.
  if (released) textureCache_.releaseUnused();
  // The scene going out is gone: the images held back may decode now.
  if (!incoming_ && !pending_) textureCache_.holdPrefetches(false);
}

void Director::announceRunningScene() {
  if (sceneObserver_ && running_) sceneObserver_(running_->rootLayerClassName());
}

void Director::injectTouchBegan(Vec2 location) { queuedInput_.push_back({InputEvent::Kind::Began, location}); }
void Director::injectTouchMoved(Vec2 location) { queuedInput_.push_back({InputEvent::Kind::Moved, location}); }
void Director::injectTouchEnded(Vec2 location) { queuedInput_.push_back({InputEvent::Kind::Ended, location}); }
void Director::injectTouchCancelled(Vec2 location) { queuedInput_.push_back({InputEvent::Kind::Cancelled, location}); }
void Director::injectKeyReleased(KeyCode key) { queuedInput_.push_back({InputEvent::Kind::Key, {}, key}); }

// Needs a running scene, which step() checks. Only one touch is followed at a time: a new began
// event drops the claims of the touch before it.
void Director::deliver(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) {
    deliverKey(event.key);
    return;
  }
  Touch touch;
  touch.location = event.location;
  if (event.kind == InputEvent::Kind::Began) {
    touchStart_ = event.location;
    touchPrevious_ = event.location;
    claims_.clear();
  }
  touch.startLocation = touchStart_;
  touch.previousLocation = touchPrevious_;
  // Updated after the copy into `touch`, so each event reports the point before it: began at x 10,
  // then moves to 15 and 18, report previous x of 10, 10 and 15.
  touchPrevious_ = event.location;

  if (event.kind == InputEvent::Kind::Began) {
    // These are raw pointers, so a node that a handler removes must stay alive through
    // releaseAtEndOfFrame() until the walk is over.
    std::vector<Node*> nodes;
    collectTouchNodes(*running_, nodes);
    // Front-most first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      Node* node = *it;
      bool swallowed = false;
      for (std::size_t i = 0; i < node->touchListeners().size(); ++i) {
        if (node->isRemoved()) break;
        // Copy: the handler may add listeners to this node.
        const TouchListener listener = node->touchListeners()[i];
        // A listener that returns false claims nothing and hears no more of this touch. One that
        // claims without swallowing lets the nodes behind it have the touch as well.
        if (!listener.onBegan || !listener.onBegan(touch)) continue;
        // The claim holds an index, so a node's listeners must keep their positions while a touch
        // is claimed.
        claims_.push_back({node, i});
        if (listener.swallowTouches) {
          swallowed = true;
          break;
        }
      }
      if (swallowed) break;
    }
    return;
  }
  // Moved and ended go to the listeners that claimed the touch.
  const std::vector<TouchClaim> claims = claims_;
  for (const TouchClaim& claim : claims) {
    const bool stillClaimed = std::any_of(claims_.begin(), claims_.end(), [&](const TouchClaim& c) {
      return c.node == claim.node && c.listener == claim.listener;
    });
    // The order matters: a node whose claim was forgotten may be gone, so it is looked at only if
    // the claim still stands.
    if (!stillClaimed || claim.node->isRemoved()) continue;
    const TouchListener listener = claim.node->touchListeners()[claim.listener];
    switch (event.kind) {
      case InputEvent::Kind::Moved:
        if (listener.onMoved) listener.onMoved(touch);
        break;
      case InputEvent::Kind::Ended:
        if (listener.onEnded) listener.onEnded(touch);
        break;
      case InputEvent::Kind::Cancelled:
        // A listener that knows no cancel still hears its touch end.
        if (listener.onCancelled) {
          listener.onCancelled(touch);
        } else if (listener.onEnded) {
          listener.onEnded(touch);
        }
        break;
      default:
        break;
    }
  }
  if (event.kind == InputEvent::Kind::Ended || event.kind == InputEvent::Kind::Cancelled) claims_.clear();
}

// Unlike touches, a key can't be swallowed: it reaches every listening node that is not removed,
// front-most first.
void Director::deliverKey(KeyCode key) {
  std::vector<Node*> nodes;
  collectTouchNodes(*running_, nodes);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    Node* node = *it;
    // Copy: the handler may replace the scene or add listeners.
    const std::vector<KeyListener> listeners = node->keyListeners();
    for (const KeyListener& listener : listeners) {
      if (node->isRemoved()) break;
      if (listener.onKeyReleased) listener.onKeyReleased(key);
    }
  }
}

void Director::releaseAtEndOfFrame(std::unique_ptr<Node> node) { releasePool_.push_back(std::move(node)); }

void Director::forgetTouchClaims(const Node* node) {
  // Also takes effect in the middle of a delivery, since deliver() looks each claim up again
  // before using it.
  std::erase_if(claims_, [node](const TouchClaim& claim) { return claim.node == node; });
}

void Director::reset() {
  releasePool_.clear();
  afterDraw_.clear();
  // Work under way ends and reports while its scenes still stand (a file is whole or absent).
  backgroundWork_.collect(true);
  incoming_.reset();
  pending_.reset();
  running_.reset();
  scheduler_.clear();
  actionManager_.clear();
  queuedInput_.clear();
  claims_.clear();
  audio_.reset();
  textureCache_.clear();
  textureCache_.dropPrefetched();
  textureCache_.holdPrefetches(false);
  // The screen's art and pixels are the next run's to choose.
  textureCache_.setDensity(1);
  pixelsPerPoint_ = 1.0f;
  animating_ = true;
  ended_ = false;
  gameTime_ = 0.0;
  frame_ = 0;
  fadeDuration_ = 0.0;
  fadeElapsed_ = 0.0;
}

}  // namespace engine
