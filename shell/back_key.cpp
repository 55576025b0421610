/*
 * Acts on the Back key alone: logs it, then passes the scene builder, not yet called, to
 * changeScene.
 */
#include "shell/back_key.h"

#include "engine/core/log.h"
#include "shell/scene_change.h"

namespace shell {

void logBackKey() { engine::logDebug(kLogTag, "you pressed keyback"); }

void leaveOnBackKey(engine::KeyCode key, std::unique_ptr<engine::Scene> (*makeScene)()) {
  if (key != engine::KeyCode::Back) return;
  logBackKey();
  changeScene(makeScene, kBackKeyFade);
}

}  // namespace shell
