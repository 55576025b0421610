#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

// The game's scenes as one table: how each is made, which images it shows first, and the
// LEVELNO code by which the loading screen leads to it. The program fills the table once at
// start (its composition root, outside the shell), so the shell reaches no scene itself; a new
// scene is one row there plus its own files.
namespace shell {

struct SceneRoute {
  const char* name;  // the scene's class name
  // The LEVELNO value the loading screen routes to this scene by (1 and up); kNotRouted for a
  // scene reached otherwise (the main menu, which the game launches with).
  int levelCode;
  std::unique_ptr<engine::Scene> (*createScene)();  // an empty scene holding the scene's layer
  std::vector<std::string> (*imageFiles)();         // every image it shows from its start
};

inline constexpr int kNotRouted = 0;

// Replaces the table. The first row is the scene the game launches with; level codes are unique.
void setSceneRoutes(std::vector<SceneRoute> routes);
// The row the loading screen goes to for LEVELNO `code`; null when no scene has that code.
const SceneRoute* routeForLevel(int code);
// The scene the game launches with (the table's first row); null while the table is empty.
const SceneRoute* launchRoute();

}  // namespace shell
