#pragma once

// The wash as the whole road plays it: the desktop program's script of a car
// (tests/wash/data/wash_car<N>.script) from the menu on, up to the moment the foam gun, held
// over the car, has done half its step; the frames timed go on playing the script from there.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/scene_run.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/director.h"
#include "menu/hello_world.h"
#include "tests/support/wash_query.h"
#include "wash/car_wash_view.h"
#include "wash/tools.h"

namespace bench_support {

// The touches of the road script of `car`, in design points with their game times.
inline std::vector<TimedTouch> roadTouches(int car) {
  const std::string path = std::string(GLIMMORA_ROAD_SCRIPT_DIR) + "/wash_car" + std::to_string(car) + ".script";
  std::ifstream in(path);
  if (!in) std::fprintf(stderr, "cannot read the road script %s\n", path.c_str());
  std::vector<TimedTouch> touches;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double seconds = 0.0;
    std::string kind;
    float x = 0.0f, y = 0.0f;
    if (line.empty() || line[0] == '#' || !(fields >> seconds >> kind >> x >> y)) continue;
    if (kind == "down") touches.push_back({seconds, TimedTouch::Kind::Down, x, y});
    if (kind == "move") touches.push_back({seconds, TimedTouch::Kind::Move, x, y});
    if (kind == "up") touches.push_back({seconds, TimedTouch::Kind::Up, x, y});
  }
  return touches;
}

// Game time at which the foam gun of the road of `touches` is held with half its step done:
// the road played on the null renderer until then (0 when it never gets there).
inline double midFoamSeconds(const std::vector<TimedTouch>& touches) {
  constexpr double kLongestRoad = 240.0;
  const SceneRow dryRun{"dry run", &HelloWorld::createScene, 0.0, touches, 0.0};
  engine::Director& director = engine::Director::instance();
  director.setRenderer(std::make_unique<engine::NullRenderer>());
  buildScene(dryRun);
  double found = 0.0;
  while (found == 0.0 && director.gameTime() < kLongestRoad) {
    stepRow(dryRun);
    engine::Scene* scene = director.runningScene();
    auto* wash = scene != nullptr && !scene->children().empty()
                     ? dynamic_cast<CarWashView*>(scene->children().front().get())
                     : nullptr;
    if (wash == nullptr) continue;
    const wash::WashQuery seen(*wash);
    if (seen.toolHeld(wash::kFoam) && seen.stepProgress(wash::kFoam) >= 50) found = director.gameTime();
  }
  director.reset();
  director.setRenderer(nullptr);
  return found;
}

// The row of the wash mid-foam on the road of `car`, at `width` x `height`.
inline SceneRow roadWashRow(const char* name, int car, int width, int height, double goalSeconds) {
  static const std::vector<TimedTouch> touches = roadTouches(car);
  static const double settle = midFoamSeconds(touches);
  return {name, &HelloWorld::createScene, settle, touches, goalSeconds, width, height};
}

}  // namespace bench_support
