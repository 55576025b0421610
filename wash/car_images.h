#pragma once

#include <string>

namespace wash {

// The image of car `car` named by `format`, whose "%d" stands for the car number
// ("Car%d_dirt_1.png"). Names stay whole in the code, where the asset tests find them.
inline std::string carImage(const char* format, int car) {
  std::string name = format;
  name.replace(name.find("%d"), 2, std::to_string(car));
  return name;
}

}  // namespace wash
