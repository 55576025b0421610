#pragma once

#include <functional>
#include <memory>

#include "engine/scene/scene.h"

namespace shell {

// Every scene change of the game goes through here. `build` writes the globals the next scene
// reads, asks the host for what the move needs and makes the scene; it runs only when the
// director would take a change now. While another change is pending or fading, nothing happens
// at all: no scene is built, no global written, nothing played, no host called.
// Fades over `fadeSeconds` (0: swap at the end of the frame). Returns whether the change was made.
bool changeScene(const std::function<std::unique_ptr<engine::Scene>()>& build, float fadeSeconds);

}  // namespace shell
