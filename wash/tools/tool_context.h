#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "wash/dirt_brush.h"

class CarWashView;
namespace engine {
class MaskedSprite;
class Node;
}  // namespace engine

namespace wash {

struct ToolState;

// What a tool reaches of the wash, and nothing else: the car being washed, the state the tools
// work on, and the few operations of the scene they call. The scene hands one to every call of
// a tool; it refers to the scene and lives no longer than the call.
class ToolContext {
 public:
  ToolContext(CarWashView& wash, ToolState& state, int car) : wash_(wash), state_(state), car_(car) {}

  // The car being washed (1..kCarCount): the one chosen when the wash began.
  int car() const { return car_; }
  // The state the tools work on; the scene owns it.
  ToolState& state() const { return state_; }

  // --- the scene's operations ---
  // True when the probe's box meets `node`'s box (false for a null node).
  bool probeTouches(const engine::Node* node) const;
  // True when the probe's box meets the washed car's hit area.
  bool probeOverCar() const;
  // Towel and shower on dot k, for a probe box read once for a whole move: whether it was
  // lit (a clear dot) or rinsed (a covered dot) now.
  bool lightDot(int k, const engine::Rect& probeBox);
  bool rinseDot(int k, const engine::Rect& probeBox);
  // Number of coverage dots whose opacity is exactly `opacity` (255 covered, 0 clear).
  int countDots(std::uint8_t opacity) const;
  // Finishes step k during a move whose finger is at P: the tool's own part, the burst, the
  // tool home, its sounds off, its emitter parked.
  void completeStep(int k, engine::Vec2 P);
  // Stops every tool's loop that plays, each as its tool does.
  void stopToolLoops();
  // Clears `layer` under tool k's brush along `stroke`.
  void brushAway(engine::MaskedSprite& layer, int k, const ProbePath::Stroke& stroke) const;
  // The second towel's glints follow its probe, now at `at` (the scene's points).
  void followShineTrail(engine::Vec2 at);

  // --- the scene's scale ---
  // A design point in the scene's points.
  engine::Vec2 design(float x, float y) const;
  // The uniform scale of buttons and probes.
  float meanScale() const;
  // Visible height / 768.
  float scaleRatioY() const;

 private:
  CarWashView& wash_;
  ToolState& state_;
  int car_;
};

}  // namespace wash
