#include "frame_checks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/director.h"
#include "engine/scene/sprite.h"
#include "engine/texture.h"
#include "photo/snapshot_files.h"
#include "shell/globals.h"
#include "support/wash_query.h"
#include "wash/tools.h"

namespace storm {
namespace {

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string nameOf(engine::Node& node) {
  std::string name = node.className();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite != nullptr && sprite->texture()) {
    name += " " + sprite->texture()->path();
  }
  return name;
}

CarWashView* washOf(engine::Scene* scene) {
  if (scene == nullptr || scene->children().empty()) return nullptr;
  return dynamic_cast<CarWashView*>(scene->children().front().get());
}

// Opacity is a byte and cannot leave 0..255; what can go wrong is a geometry that is not a number.
void checkGeometry(engine::Node& node, std::vector<std::string>& broken) {
  const engine::Size size = node.contentSize();
  if (!finite(node.position()) || !finite(node.anchorPoint()) || !std::isfinite(node.scaleX()) ||
      !std::isfinite(node.scaleY()) || !std::isfinite(node.rotation()) || !std::isfinite(size.width) ||
      !std::isfinite(size.height)) {
    broken.push_back("a node that is not a number in position, anchor, scale, rotation or size: " + nameOf(node));
  }
}

// Adds the nodes of `node`'s subtree to `count` and writes the ones with a broken geometry or bar.
void walk(engine::Node& node, std::size_t& count, std::vector<std::string>& broken) {
  ++count;
  checkGeometry(node, broken);
  if (auto* bar = dynamic_cast<engine::ProgressBar*>(&node)) {
    // Its sprite is its own, not a child.
    ++count;
    checkGeometry(*bar->sprite(), broken);
    const float p = bar->percentage();
    if (!(p >= 0.0f && p <= 100.0f)) {
      broken.push_back("a bar at " + std::to_string(p) + " %: " + nameOf(*bar->sprite()));
    }
  }
  for (const std::unique_ptr<engine::Node>& child : node.children()) walk(*child, count, broken);
}

// The wash's own rules: one tool at most in the hand, and a held tool locks the panel.
void checkWash(const CarWashView& wash, std::vector<std::string>& broken) {
  int held = 0;
  for (int k = 1; k <= wash::kToolCount; ++k) held += wash::WashQuery(wash).toolHeld(k) ? 1 : 0;
  if (held > 1) broken.push_back(std::to_string(held) + " tools held at once");
  if (held > 0 && !wash::WashQuery(wash).anyToolHeld()) broken.push_back("a tool held while the panel is free");
}

}  // namespace

void FrameChecks::check(const LiveLoops& loops, std::vector<std::string>& broken) {
  engine::Director& director = engine::Director::instance();
  std::size_t inTrees = 0;
  for (engine::Scene* scene : {director.runningScene(), director.incomingScene()}) {
    if (scene == nullptr) continue;
    const std::size_t nodes = checkTree(*scene, broken);
    inTrees += nodes;
    checkNodeCount(*scene, nodes, broken);
  }
  if (director.runningScene() != lastRunning_.get()) {
    lastRunning_ = engine::NodeHandle<engine::Scene>(director.runningScene());
    checkSnapshots(broken);
  }
  const std::size_t live = engine::Node::liveCount();
  mostLive_ = std::max(mostLive_, live);
  // Outside the trees only the photo's off-screen image may live, while it is being saved.
  if (live > inTrees + 1) {
    broken.push_back(std::to_string(live - inTrees) + " nodes alive outside the scenes (" + std::to_string(live) +
                     " alive, " + std::to_string(inTrees) + " in the scenes)");
  }

  // A tool's loop sounds only while that tool is in the hand: a release, a completion or the
  // wash's end stops it. The start-only loops (the towels) do not stop when the tool leaves the
  // car, but they do when it is put back; the dryer plays anywhere while it is held.
  std::set<unsigned> heldLoops;
  for (engine::Scene* scene : {director.runningScene(), director.incomingScene()}) {
    const CarWashView* wash = washOf(scene);
    if (wash == nullptr) continue;
    checkWash(*wash, broken);
    for (int k = 1; k <= wash::kToolCount; ++k) {
      const LoopSound& loop = wash::WashQuery(*wash).toolLoops(k);
      if (loop.loopPlaying == 1 && wash::WashQuery(*wash).toolHeld(k)) heldLoops.insert(loop.loopId);
      if (loop.loopPlaying == 1 && loops.playing().count(loop.loopId) == 0) {
        broken.push_back("step " + std::to_string(k) + " counts its loop as playing, but effect " +
                         std::to_string(loop.loopId) + " was stopped");
      }
    }
  }
  for (const auto& [id, file] : loops.playing()) {
    if (heldLoops.count(id) == 0) {
      broken.push_back("loop " + file + " (effect " + std::to_string(id) + ") plays while no tool holds it");
    }
  }
}

void FrameChecks::checkSnapshots(std::vector<std::string>& broken) {
  engine::Director& director = engine::Director::instance();
  const bool inPhoto =
      director.runningScene() != nullptr && std::string(director.runningScene()->rootLayerClassName()) == "CameraView";
  int held = 0;
  for (int n = 1; n <= SNAP; ++n) held += director.textureCache().contains(snapshots::snapshotPath(n)) ? 1 : 0;
  if (held > (inPhoto ? 1 : 0)) {
    broken.push_back("the texture cache holds " + std::to_string(held) + " snapshots in " +
                     director.runningScene()->rootLayerClassName());
  }
}

std::size_t FrameChecks::checkTree(engine::Scene& scene, std::vector<std::string>& broken) {
  std::size_t count = 0;
  walk(scene, count, broken);
  return count;
}

void FrameChecks::checkNodeCount(engine::Scene& scene, std::size_t nodes, std::vector<std::string>& broken) {
  std::erase_if(seen_, [](const SeenScene& s) { return !s.scene; });
  auto it = std::find_if(seen_.begin(), seen_.end(), [&](const SeenScene& s) { return s.scene.get() == &scene; });
  if (it == seen_.end()) {
    // First seen in the frame it was built (or its fade began): what it was built with.
    seen_.push_back({engine::NodeHandle<engine::Scene>(&scene), nodes});
    it = seen_.end() - 1;
  }
  const std::string name = scene.rootLayerClassName();
  mostNodes_[name] = std::max(mostNodes_[name], nodes);
  if (nodes > it->builtWith + kTransientNodes) {
    broken.push_back(name + " holds " + std::to_string(nodes) + " nodes, built with " + std::to_string(it->builtWith));
  }
}

}  // namespace storm
