#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "shell/design_layer.h"

namespace engine {
class Sprite;
}

// The second towel's shine: glints it leaves behind on the clean body as it goes, each
// twinkling out within a second. A few glint sprites made once are reused in turn.
namespace wash {

inline constexpr int kShineTrailGlints = 14;
// A new glint every this many design units of travel.
inline constexpr float kShineTrailSpacing = 34;
inline constexpr double kShineTrailSeconds = 0.8;
inline constexpr const char* kShineTrailImage = "particle_shine.png";

class ShineTrail {
 public:
  // Makes the glints in `layer` at z-order `z`, hidden.
  void build(shell::DesignLayer& layer, int z);
  // The towel's probe is at `at` (the layer's points): a glint for every stretch of the path
  // since the last one.
  void follow(const shell::DesignLayer& layer, engine::Vec2 at);
  // The towel left the car or the hand: the next move starts a new trail.
  void breakTrail() { last_.reset(); }
  const std::vector<engine::Sprite*>& glints() const { return glints_; }

 private:
  void leaveGlint(const shell::DesignLayer& layer, engine::Vec2 at);

  std::vector<engine::Sprite*> glints_;
  std::size_t next_ = 0;
  std::optional<engine::Vec2> last_;
};

}  // namespace wash
