// The art generator and the game read one car table: the generator's reading of it gives the
// points the game places every car at, a picture set for every car and none beyond.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "asset_support.h"
#include "shell/car_table.h"

namespace {

// What the generator's geometry module reads from the car table: per car, its number, its body
// point and its three dirt points, one line a car.
#ifdef GLIMMORA_PYTHON
std::string generatorCarPoints() {
  // The shell moves into assets first because python -c looks for modules in the current
  // directory. The -B flag keeps bytecode files out of the source tree. The script is passed in
  // single quotes, so it can hold none itself. With 2>&1 a Python traceback lands in the returned
  // text, where the test can print it.
  const std::string command = std::string("cd '") + GLIMMORA_SOURCE_DIR + "/assets' && '" + GLIMMORA_PYTHON +
                              "' -B -c 'from glimmora_assets import geometry as g\n"
                              "for k in sorted(g.CAR_BODY):\n"
                              "    d = g.DIRT_POINT[k]\n"
                              "    print(k, *g.CAR_BODY[k], *d[1], *d[2], *d[3])' 2>&1";
  std::string out;
  // If the pipe can't be opened the result stays empty, which the test sees as zero cars.
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}
#endif

TEST(CarRows, TheArtGeneratorPlacesEveryCarWhereTheGameDoes) {
#ifndef GLIMMORA_PYTHON
  GTEST_SKIP() << "built without the art generator";
#else
  const std::string out = generatorCarPoints();
  std::istringstream lines(out);
  std::vector<int> cars;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    int k = 0;
    asset_test::Point body{}, d1{}, d2{}, d3{};
    // A line must start with nine numbers: the car, then four x y pairs. A traceback line fails
    // here, and the message shows the whole output.
    ASSERT_TRUE(in >> k >> body.x >> body.y >> d1.x >> d1.y >> d2.x >> d2.y >> d3.x >> d3.y) << out;
    // This has to come before kCars[k]: a failed ASSERT leaves the test, so a number isCar rejects
    // never indexes the table.
    ASSERT_TRUE(shell::isCar(k)) << "the generator draws a car " << k << " the game does not have";
    cars.push_back(k);
    const shell::CarRow& row = shell::kCars[k];
    // The comparison has no tolerance; pointOf first turns the game's offset into the kind of
    // point the generator prints.
    const auto same = [](asset_test::Point p, shell::DesignOffset q) {
      const asset_test::Point game = asset_test::pointOf(q);
      return p.x == game.x && p.y == game.y;
    };
    EXPECT_TRUE(same(body, row.body)) << "car " << k << " body";
    EXPECT_TRUE(same(d1, row.dirt1)) << "car " << k << " dirt layer 1";
    EXPECT_TRUE(same(d2, row.dirt2)) << "car " << k << " dirt layer 2";
    EXPECT_TRUE(same(d3, row.dirt3)) << "car " << k << " dirt layer 3";
  }
  // The loop checks just the cars that were printed, so a car left out, or empty output, shows up
  // only in this count.
  EXPECT_EQ(cars.size(), static_cast<std::size_t>(shell::kCarCount))
      << "the art generator reads " << cars.size() << " cars from shell/car_table.h but kCarCount is "
      << shell::kCarCount << ":\n"
      << out;
#endif
}

TEST(CarRows, EveryCarHasItsPicturesAndNoCarBeyondTheCount) {
  const auto picturesOf = [](int k) {
    const std::string c = "Car" + std::to_string(k);
    return std::vector<std::string>{"Level_scrn_Car_" + std::to_string(k) + ".png",
                                    c + "_dirt_1.png",
                                    c + "_dirt_2.png",
                                    c + "_dirt_3.png",
                                    c + "_waterMask.png",
                                    c + "_gloss.png",
                                    c + "_drops.png"};
  };
  // Cars are numbered from 1, so the bound is inclusive.
  for (int k = 1; k <= shell::kCarCount; ++k) {
    for (const std::string& name : picturesOf(k)) {
      EXPECT_TRUE(asset_test::fileExists(asset_test::assetPath(name)))
          << name << " is missing: the generator drew fewer cars than kCarCount (" << shell::kCarCount << ")";
    }
  }
  // Only the next number is tried: with a count of 5, a Car6_gloss.png left in the folder would
  // fail.
  for (const std::string& name : picturesOf(shell::kCarCount + 1)) {
    EXPECT_FALSE(asset_test::fileExists(asset_test::assetPath(name)))
        << name << " was drawn: the generator drew more cars than kCarCount (" << shell::kCarCount << ")";
  }
}

}  // namespace
