#include "shell/scene_change.h"

#include "engine/director.h"

namespace shell {

bool changeScene(const std::function<std::unique_ptr<engine::Scene>()>& build, float fadeSeconds) {
  engine::Director& director = engine::Director::instance();
  if (!director.canChangeScene()) return false;
  // The images the new scene decodes ahead for the one after it wait until the scene going out
  // has gone with its own (the director lets them go then): the two scenes' images and those
  // decodes together would be the most memory of the whole road.
  if (director.runningScene() != nullptr) director.textureCache().holdPrefetches(true);
  std::unique_ptr<engine::Scene> scene = build();
  if (!scene) return false;
  director.replaceScene(std::move(scene), fadeSeconds);
  return true;
}

}  // namespace shell
