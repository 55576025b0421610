#pragma once

#include <memory>

#include "engine/input.h"
#include "engine/scene/scene.h"

namespace shell {

// Tag of the game's debug log lines.
inline constexpr const char* kLogTag = "glimmora";
// Fade of every move made with the device back key, in seconds.
inline constexpr float kBackKeyFade = 0.5f;

// Writes "you pressed keyback"; every scene's back key does this first.
void logBackKey();
// The back key's common move: logs, then fades into the scene `makeScene` builds over 0.5 s,
// through changeScene (nothing is built while another change is pending or fading). Other keys
// do nothing.
void leaveOnBackKey(engine::KeyCode key, std::unique_ptr<engine::Scene> (*makeScene)());

}  // namespace shell
