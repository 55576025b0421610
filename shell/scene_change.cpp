/*
 * Asks the director before building, so a refused change never runs `build`; a null scene is
 * dropped before the director sees it.
 */
#include "shell/scene_change.h"

#include "engine/director.h"

namespace shell {

bool changeScene(const std::function<std::unique_ptr<engine::Scene>()>& build, float fadeSeconds) {
  engine::Director& director = engine::Director::instance();
  if (!director.canChangeScene()) return false;
  std::unique_ptr<engine::Scene> scene = build();
  if (!scene) return false;
  director.replaceScene(std::move(scene), fadeSeconds);
  return true;
}

}  // namespace shell
