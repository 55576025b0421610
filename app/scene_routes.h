#pragma once

// The game's composition root: the one place that knows every scene.
namespace app {

// Fills the shell's route table with the game's scenes: the main menu first (the launch),
// then car selection (LEVELNO 1), the car wash (2) and the photo booth (3).
void installSceneRoutes();

}  // namespace app
