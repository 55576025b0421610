#pragma once

#include <array>
#include <optional>

#include "engine/core/geometry.h"
#include "wash/tools.h"

namespace engine {
class MaskedSprite;
}
namespace shell {
class DesignLayer;
}

// How the tools that clear dirt take it away under themselves: a soft round brush about the
// size of the tool's working head, swept along its probe's path from move to move.
namespace wash {

// The cells of the masks the brushes clear, in texels: the smallest brush is ten cells across.
inline constexpr int kDirtMaskCell = 8;

// Where a tool's probe went since its last move.
class ProbePath {
 public:
  struct Stroke {
    engine::Vec2 from;
    engine::Vec2 to;
  };
  // The stretch from the last point to `at` (a dab at `at` for the first point).
  Stroke step(engine::Vec2 at) {
    const engine::Vec2 from = last_.value_or(at);
    last_ = at;
    return {from, at};
  }
  // The tool left the hand: the next move starts afresh.
  void reset() { last_.reset(); }

 private:
  std::optional<engine::Vec2> last_;
};

// Clears `layer` under tool k's brush along `stroke` (points of the wash layer `wash`).
void brushAway(const shell::DesignLayer& wash, engine::MaskedSprite& layer, int k, const ProbePath::Stroke& stroke);

}  // namespace wash
