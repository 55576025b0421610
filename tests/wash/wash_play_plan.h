#pragma once

// The play-test of the wash: a whole game from launch to a shared photo for one car, as a list
// of timed touches a frame apart. The road to the wash (menu, loading screen, car selection) is
// recorded by playing it on the engine, tapping each button where it stands once it takes
// taps; the wash itself is planned from the wash's own tables (coverage dots, probe offsets,
// octopus spots and resting points, patch areas, sparkle points, panel columns and paging), and
// the photo booth from the photo scene's (photo_play_plan.h). The same list is replayed by a
// test and written as a script for `glimmora --script --size 512x384`.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/director.h"
#include "menu/hello_world.h"
#include "photo_play_plan.h"
#include "play_timeline.h"
#include "selection/cars_levelscreen.h"
#include "shell/app_delegate.h"
#include "shell/design_space.h"
#include "shell/globals.h"
#include "wash/construction_tables.h"
#include "wash/dirt_tables.h"
#include "wash/mask_dot_points.h"
#include "wash/octopus_tables.h"
#include "wash/settings_panel_tables.h"
#include "wash/shine_star_tables.h"
#include "wash/tool_panel.h"
#include "wash/tools.h"

namespace wash_play {

inline engine::Vec2 pointOf(wash::DesignOffset p) { return {p.x, p.y}; }

// Where the finger goes so that tool k's probe lands on `probe`.
inline engine::Vec2 fingerFor(int k, engine::Vec2 probe) {
  return {probe.x - wash::kTools[k].probe.x, probe.y - wash::kTools[k].probe.y};
}

// The box of a hit area: its image's extent around its point (design units, screen scale).
inline engine::Rect hitArea(wash::DesignOffset point, const std::string& image) {
  const engine::Size size = engine::Director::instance().textureCache().load(image)->size();
  return {point.x - size.width / 2.0f, point.y - size.height / 2.0f, size.width, size.height};
}

// A path over a hit area: the coverage dots in index order that lie in `area`, those at least
// `minY` high (so that a finger far below its probe stays on the screen).
inline std::vector<engine::Vec2> dotsIn(const engine::Rect& area, float minY) {
  std::vector<engine::Vec2> path;
  for (int d = 1; d <= wash::kCoverageDots; ++d) {
    const engine::Vec2 p = pointOf(wash::kMaskDotPoints[d]);
    if (p.y >= minY && area.containsPoint(p)) path.push_back(p);
  }
  return path;
}

// Where sparkle k of car `car` can be found at any time: the middle of its twinkle, or where it
// was placed when it does not twinkle.
inline engine::Vec2 sparklePoint(int car, int k) {
  if (k > wash::kCars[car].twinklingStars) return pointOf(wash::kCars[car].sparkles[k]);
  const wash::Twinkle& t = wash::kCars[car].twinkles[k];
  return {(t.low.x + t.high.x) / 2.0f, (t.low.y + t.high.y) / 2.0f};
}

// The wash of car `car` from the first tool to the next button and on to the photo.
// `shots` prefixes the screenshot files ("" for none).
inline void planWash(int car, Timeline& t, const std::string& shots) {
  auto shot = [&](const std::string& name) {
    if (!shots.empty()) t.shot(shots + name + ".png");
  };
  int page = 0;
  // Tools 6 to 10 are taken from the last column, one page further each.
  auto pickUp = [&](int k) {
    const int pageNeeded = k <= wash::kVisibleSlots ? 0 : k - wash::kVisibleSlots;
    while (page < pageNeeded) {
      t.tap(pointOf(wash::kNextArrowPoint));
      t.wait(1.1);
      ++page;
    }
    t.down({wash::kPanelColumns[k - page], wash::kSlotY});
  };
  // Rubs tool k along `path` for `moves` moves, with a screenshot half-way; lets go.
  auto rub = [&](int k, const std::vector<engine::Vec2>& path, int moves, const std::string& name) {
    engine::Vec2 finger;
    for (int i = 0; i < moves; ++i) {
      finger = fingerFor(k, path[static_cast<std::size_t>(i) % path.size()]);
      t.move(finger);
      if (i == moves / 2) shot(name);
    }
    t.up(finger);
    t.wait(1.0);
  };
  const std::string prefix = "Car" + std::to_string(car) + "_dirt_";
  const shell::CarRow& dirt = wash::kCars[car];
  // The car (carArea: the first dirt layer's box) and the second and third layers' boxes.
  const std::vector<engine::Vec2> body = dotsIn(hitArea(dirt.dirt1, prefix + "1.png"), 0);
  const std::vector<engine::Vec2> layer2 = dotsIn(hitArea(dirt.dirt2, prefix + "2.png"), wash::kTools[4].probe.y + 20);
  const std::vector<engine::Vec2> layer3 = dotsIn(hitArea(dirt.dirt3, prefix + "3.png"), 0);

  shot("00_dirty");
  std::vector<engine::Vec2> allDots;
  for (int d = 1; d <= wash::kCoverageDots; ++d) allDots.push_back(pointOf(wash::kMaskDotPoints[d]));

  // 1 towel: every dot once; the 92nd ends the step. The marks need 1 s to show fully.
  pickUp(1);
  rub(1, allDots, wash::kCoverageDots, "01_towel");
  t.wait(0.3);
  // 2 shower: every mark rinsed, then the film fills over the car.
  pickUp(2);
  {
    std::vector<engine::Vec2> rinseThenFill = allDots;
    for (int i = 0; i < 60; ++i) rinseThenFill.push_back(body[static_cast<std::size_t>(i) % body.size()]);
    rub(2, rinseThenFill, static_cast<int>(rinseThenFill.size()), "02_shower");
  }
  // 3 scrubber and 4 foam: about 250 moves each over their layer. The foam's probe sits far
  // above the finger, so it works the upper part of the car.
  pickUp(3);
  rub(3, body, 270, "03_scrubber");
  pickUp(4);
  rub(4, layer2, 270, "04_foam");

  // 5 squeeze toy: each spot calls out its octopus, which is tapped; the tool is then grabbed
  // again where it rests on the car.
  pickUp(5);
  for (int spot = 1; spot <= wash::kOctopusCount; ++spot) {
    const engine::Vec2 finger = fingerFor(5, pointOf(wash::kCars[car].octopusSpots[spot]));
    t.move(finger);
    t.up(finger);
    t.wait(0.6);  // the fade-in
    if (spot == 3) shot("05_octopus");
    t.tap(pointOf(wash::kCars[car].octopusSpots[spot]));
    t.wait(1.0);  // the squash; then the tool may be grabbed again
    if (spot < wash::kOctopusCount) t.down(pointOf(wash::kCars[car].octopusRests[spot]));
  }

  // 6 paint remover: 37 moves clear a patch; a few more for good measure.
  pickUp(6);
  {
    std::vector<engine::Vec2> patches;
    for (int k = 1; k <= 5; ++k) {
      for (int i = 0; i < 40; ++i) patches.push_back(pointOf(wash::kCars[car].patchAreas[k]));
    }
    rub(6, patches, static_cast<int>(patches.size()), "06_paint");
  }
  // 7 second towel, 8 polish, 9 dryer: about 250 moves each over the car.
  pickUp(7);
  rub(7, layer3, 270, "07_towel2");
  pickUp(8);
  rub(8, body, 270, "08_polish");
  pickUp(9);
  rub(9, body, 275, "09_dryer");
  // 10 wand: over each of sparkles 1..24.
  pickUp(10);
  {
    std::vector<engine::Vec2> sparkles;
    for (int k = 1; k <= 24; ++k) {
      sparkles.push_back(sparklePoint(car, k));
      sparkles.push_back(sparklePoint(car, k));
    }
    rub(10, sparkles, static_cast<int>(sparkles.size()), "10_wand");
  }

  // The next button has come in beside the closed panel.
  t.wait(1.0);
  shot("11_next_button");
  t.tap({wash::kNextEntryX, wash::kNextEntryEndYClosed});
  // The car drives off while the screen fades to black in the first half second.
  t.wait(0.25);
  shot("12_driving_off");
  t.wait(1.25);
  shot("13_loading");
  t.wait(11.0);
  shot("14_photo");
}

// The road from launch to the running wash of car `car`, recorded by playing it on the engine
// (null renderer): the menu's play button, the selection arrow until car `car` shows, the car.
struct Road {
  std::vector<PlayEvent> events;
  int washFrame = 0;  // the frame in which the wash became the running scene
};

inline Road recordRoadToWash(int car) {
  engine::Director& director = engine::Director::instance();
  director.reset();
  resetGlobals();
  shell::nativeMain()->applicationDidFinishLaunching();
  Road road;
  int frame = 0;
  const engine::Size visible = director.visibleSize();
  auto designOf = [&](engine::Vec2 world) { return shell::pointsToDesign(world, visible); };
  auto step = [&] {
    ++frame;
    director.step(kFrameSeconds);
  };
  auto tap = [&](engine::Vec2 world) {
    const engine::Vec2 p = designOf(world);
    road.events.push_back({frame + 1, PlayEvent::Kind::Down, p, {}});
    director.injectTouchBegan(world);
    step();
    road.events.push_back({frame + 1, PlayEvent::Kind::Up, p, {}});
    director.injectTouchEnded(world);
    step();
  };
  auto running = [&](const char* name) {
    engine::Scene* scene = director.runningScene();
    return scene != nullptr && !director.isInTransition() && std::string(scene->rootLayerClassName()) == name;
  };
  auto rootOf = [&]() { return director.runningScene()->children().front().get(); };
  bool played = false;
  bool chosen = false;
  while (frame < 120 * 60) {
    if (running("CarWashView")) {
      road.washFrame = frame;
      break;
    }
    if (!played && running("HelloWorld") && director.gameTime() >= 1.0) {
      tap(static_cast<HelloWorld*>(rootOf())->playButton->position());
      played = true;
      continue;
    }
    if (!chosen && running("CarsLevelscreen")) {
      auto* selection = static_cast<CarsLevelscreen*>(rootOf());
      engine::Sprite* hitArea = selection->carHitAreas[car];
      if (!selection->selectionBusy && selection->browseIndex + 1 < car && selection->nextArrow->isVisible()) {
        tap(selection->nextArrow->position());
        continue;
      }
      if (!selection->selectionBusy && selection->browseIndex + 1 == car && hitArea->numberOfRunningActions() == 0) {
        tap(hitArea->position());
        chosen = true;
        continue;
      }
    }
    step();
  }
  director.reset();
  resetGlobals();
  return road;
}

// The whole game for car `car`: the recorded road, a second for the wash to settle, the wash,
// the photo booth (laid out for the scripts' visible size).
inline std::vector<PlayEvent> playCar(int car, const std::string& shots) {
  const Road road = recordRoadToWash(car);
  Timeline t(road.washFrame + 60);
  for (const PlayEvent& event : road.events) t.add(event);
  planWash(car, t, shots);
  planPhoto(t, kScriptSize, shots);
  return t.events();
}

// The events as a script for `glimmora --script`: each event at the middle of its frame, so it
// applies in exactly that frame.
inline std::string scriptText(int car, const std::vector<PlayEvent>& events) {
  char size[40];
  std::snprintf(size, sizeof size, "%dx%d", static_cast<int>(kScriptSize.width), static_cast<int>(kScriptSize.height));
  std::string text = "# The whole game for car " + std::to_string(car) +
                     ": menu, car selection, every wash step, the next button, the photo,\n"
                     "# a snapshot, share and close. Play it with --size " +
                     size +
                     " (the photo's buttons are placed for it).\n"
                     "# Generated from the wash's and the photo scene's tables by make_wash_scripts; do not edit.\n";
  char line[160];
  for (const PlayEvent& event : events) {
    const double time = (event.frame - 0.5) * kFrameSeconds;
    switch (event.kind) {
      case PlayEvent::Kind::Down:
      case PlayEvent::Kind::Move:
      case PlayEvent::Kind::Up: {
        const char* verb = event.kind == PlayEvent::Kind::Down   ? "down"
                           : event.kind == PlayEvent::Kind::Move ? "move"
                                                                 : "up";
        std::snprintf(line, sizeof line, "%.4f %s %.2f %.2f\n", time, verb, static_cast<double>(event.point.x),
                      static_cast<double>(event.point.y));
        break;
      }
      case PlayEvent::Kind::Screenshot:
        std::snprintf(line, sizeof line, "%.4f screenshot %s\n", time, event.file.c_str());
        break;
    }
    text += line;
  }
  return text;
}

// Where the script of car `car` is kept, under a test data folder.
inline std::string scriptName(int car) { return "wash_car" + std::to_string(car) + ".script"; }

}  // namespace wash_play
