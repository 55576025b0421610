#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/node_handle.h"
#include "engine/scene/scene.h"
#include "live_loops.h"

namespace storm {

// Nodes a scene may hold beyond what it was built with: bursts of taps and finished steps,
// which take themselves away once spent.
inline constexpr std::size_t kTransientNodes = 40;

// The rules every frame keeps, whatever the player does. Run after each step of the director;
// each broken rule is written as one line.
class FrameChecks {
 public:
  // Checks the running scene and the one a fade brings in; appends a line per broken rule.
  void check(const LiveLoops& loops, std::vector<std::string>& broken);

  // The most nodes seen in a scene of each class, and alive in the whole process.
  const std::map<std::string, std::size_t>& mostNodesIn() const { return mostNodes_; }
  std::size_t mostLiveNodes() const { return mostLive_; }

 private:
  struct SeenScene {
    engine::NodeHandle<engine::Scene> scene;
    std::size_t builtWith = 0;
  };
  // Counts `scene`'s nodes (a progress bar's own sprite included) and checks each one.
  std::size_t checkTree(engine::Scene& scene, std::vector<std::string>& broken);
  void checkNodeCount(engine::Scene& scene, std::size_t nodes, std::vector<std::string>& broken);
  // Each time another scene runs: the texture cache holds a snapshot only while the photo
  // booth shows it.
  void checkSnapshots(std::vector<std::string>& broken);

  std::vector<SeenScene> seen_;
  engine::NodeHandle<engine::Scene> lastRunning_;
  std::map<std::string, std::size_t> mostNodes_;
  std::size_t mostLive_ = 0;
};

}  // namespace storm
