/*
 * Ties each scene's name and route number to the functions that create it and list its images, and
 * hands the shell that table.
 */
#include "app/scene_routes.h"

#include "menu/hello_world.h"
#include "photo/camera_view.h"
#include "selection/cars_levelscreen.h"
#include "shell/scene_routes.h"
#include "wash/car_wash_view.h"

namespace app {

void installSceneRoutes() {
  // Rows hold function addresses, not built scenes; the menu takes kNotRouted in place of a
  // number.
  shell::setSceneRoutes({
      {"HelloWorld", shell::kNotRouted, &HelloWorld::createScene, &HelloWorld::imageFiles},
      {"CarsLevelscreen", 1, &CarsLevelscreen::createScene, &CarsLevelscreen::imageFiles},
      {"CarWashView", 2, &CarWashView::createScene, &CarWashView::imageFiles},
      {"CameraView", 3, &CameraView::createScene, &CameraView::imageFiles},
  });
}

}  // namespace app
