#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/core/geometry.h"

namespace engine {

class Texture;

using ActionPtr = std::unique_ptr<Action>;

// Moves the node to `target` in `duration` seconds, from wherever it is at the start. Moves that
// run together on one node add up: each adds the change of its own path every frame; a move
// running alone ends exactly on `target`.
ActionPtr moveTo(double duration, Vec2 target);
// Scales uniformly to `scale`.
ActionPtr scaleTo(double duration, float scale);
// Scales each axis to its own target.
ActionPtr scaleTo(double duration, float scaleX, float scaleY);
// Turns the node by `degrees` (positive clockwise) over `duration`.
ActionPtr rotateBy(double duration, float degrees);
// Turns the node to `degrees` the short way round.
ActionPtr rotateTo(double duration, float degrees);
// Fades the node's own opacity from its current value to 255, to 0, or to `opacity`.
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr fadeTo(double duration, std::uint8_t opacity);
// Waits `duration` seconds.
ActionPtr delayTime(double duration);
ActionPtr show();
ActionPtr hide();
// Calls `function` once.
ActionPtr callFunc(std::function<void()> function);
// Runs the actions one after another; surplus time flows into the next one.
ActionPtr sequence(std::vector<ActionPtr> actions);
// Runs the actions together; done when the longest is done.
ActionPtr spawn(std::vector<ActionPtr> actions);
// Runs `action` again and again, carrying surplus time into the next cycle. Never done.
ActionPtr repeatForever(ActionPtr action);
// Eases an interval action with an overshoot at the end (period 1.70158).
ActionPtr easeBackOut(ActionPtr intervalAction);
// Shows `frames` in turn, `secondsPerFrame` each, on a sprite target.
ActionPtr animate(std::vector<std::shared_ptr<Texture>> frames, double secondsPerFrame);
// Loads the frames by file name through the texture cache.
ActionPtr animate(const std::vector<std::string>& frameFiles, double secondsPerFrame);

// Variadic forms: sequence(moveTo(..), delayTime(..), ...).
template <class... Actions>
ActionPtr sequence(ActionPtr first, Actions... rest) {
  std::vector<ActionPtr> list;
  list.push_back(std::move(first));
  (list.push_back(std::move(rest)), ...);
  return sequence(std::move(list));
}
template <class... Actions>
ActionPtr spawn(ActionPtr first, Actions... rest) {
  std::vector<ActionPtr> list;
  list.push_back(std::move(first));
  (list.push_back(std::move(rest)), ...);
  return spawn(std::move(list));
}

}  // namespace engine
