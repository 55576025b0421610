// Writes the play-test scripts of the five cars (wash_car1.script .. wash_car5.script) into the
// folder given as the only argument, from the wash's and the photo scene's tables and a
// recorded road to the wash.
// Usage: make_wash_scripts tests/wash/data
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "wash_play_plan.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_wash_scripts DIR\n");
    return 2;
  }
  engine::setLogEcho(false);
  engine::Director& director = engine::Director::instance();
  director.fileUtils().setSearchPaths({GLIMMORA_ASSET_DIR});
  // The hit areas of the dirt layers are the sizes of their images: the real ones, decoded.
  director.setImageCodec(std::make_unique<engine::SdlImageCodec>());
  for (int car = 1; car <= 5; ++car) {
    const std::string path = std::string(argv[1]) + "/" + wash_play::scriptName(car);
    std::ofstream out(path);
    out << wash_play::scriptText(car, wash_play::playCar(car, "car" + std::to_string(car) + "_"));
    if (!out) {
      std::fprintf(stderr, "make_wash_scripts: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
