// The images a wash shows from its first frame, so that the loading screen before it can
// decode them while the player watches the bar fill, instead of the wash's first frame decoding
// some seventy images one after another (over 100 ms, a stutter as the fade begins).
#include <string>
#include <vector>

#include "shell/globals.h"
#include "wash/car_images.h"
#include "wash/car_wash_view.h"
#include "wash/construction_tables.h"
#include "wash/dirt_tables.h"
#include "wash/tool_panel.h"
#include "wash/tools.h"

using namespace wash;

std::vector<std::string> CarWashView::imageFiles() {
  std::vector<std::string> files{"LevelBG.png",
                                 "Street_light.png",
                                 "mask_dot.png",
                                 "Loadindbar_1_progress.png",
                                 "Loadindbar_2_progress.png",
                                 "CloseNormal.png",
                                 "star2.png",
                                 "bubble.png",
                                 "Bottom_panel.png",
                                 "Panel_next.png",
                                 "Tool_button.png",
                                 "Tool_glow.png",
                                 "Indication_ Hand.png",
                                 "octopus.png",
                                 "octopus1.png",
                                 "More_games.png",
                                 "next.png",
                                 "refresh.png",
                                 "LevelButton.png",
                                 MUSIC == 1 ? "sound.png" : "mute.png",
                                 "setting.png"};
  // The carried emitters' particles.
  for (const char* particle :
       {"particle_drop.png", "particle_foam.png", "particle_mist.png", "particle_streak.png", "particle_shine.png"}) {
    files.emplace_back(particle);
  }
  // The other cars' pictures load only if ever shown.
  if (CARNO >= 1 && CARNO <= kCarCount) {
    files.push_back(carImage("Level_scrn_Car_%d.png", CARNO));
    for (const char* dirt : {"Car%d_dirt_1.png", "Car%d_dirt_2.png", "Car%d_dirt_3.png"}) {
      files.push_back(carImage(dirt, CARNO));
    }
    files.push_back(carImage("Car%d_waterMask.png", CARNO));
    files.push_back(carImage("Car%d_drops.png", CARNO));
    files.push_back(carImage("Car%d_gloss.png", CARNO));
    for (int patch = 1; patch <= kPatchCount; ++patch) files.emplace_back(kPatchImages[patch]);
  }
  for (int tool = 1; tool <= kToolCount; ++tool) {
    files.emplace_back(kTools[tool].image);
    files.emplace_back(kTools[tool].icon);
  }
  files.emplace_back(kToolTick);
  return files;
}
