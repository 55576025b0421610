// The wash cars and what is drawn on them: the dirt layers and water films lie exactly on
// their car, the bodies carry the coverage dots, patches and octopus spots, the five cars
// differ, and each held tool works where its picture shows its working end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "asset_support.h"
#include "wash/mask_dot_points.h"

namespace {

using asset_test::carBody;
using asset_test::dirtPoint;
using asset_test::Point;
using asset_test::Rgba;

const Rgba& car(int k) { return asset_test::asset("Level_scrn_Car_" + std::to_string(k) + ".png"); }

struct Layer {
  std::string name;
  Point point;
};

// The three dirt layers and the water film of car k, each with the point it is drawn at.
std::vector<Layer> layersOf(int k) {
  const std::string c = "Car" + std::to_string(k);
  return {{c + "_dirt_1.png", dirtPoint(k, 1)},
          {c + "_dirt_2.png", dirtPoint(k, 2)},
          {c + "_dirt_3.png", dirtPoint(k, 3)},
          {c + "_waterMask.png", carBody(k)}};
}

long opaquePixels(const Rgba& image, int above = 0) {
  long n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += image.alpha(x, y) > above;
  }
  return n;
}

bool onBody(int k, Point p) {
  const auto [x, y] = asset_test::pixelUnder(car(k), carBody(k), p);
  return car(k).alpha(x, y) > 128;
}

TEST(CarArt, DirtAndWaterLieExactlyOnTheirCar) {
  for (int k = 1; k <= shell::kCarCount; ++k) {
    const Rgba& body = car(k);
    ASSERT_GT(body.width, 0) << k;
    for (const Layer& layer : layersOf(k)) {
      const Rgba& image = asset_test::asset(layer.name);
      ASSERT_GT(image.width, 0) << layer.name;
      // Offset from the layer's pixels to the car's, both drawn centred on their points.
      const int dx = (layer.point.x - image.width / 2) - (carBody(k).x - body.width / 2);
      const int dy = (carBody(k).y + body.height / 2) - (layer.point.y + image.height / 2);
      long off = 0;
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          if (image.alpha(x, y) > 16 && body.alpha(x + dx, y + dy) == 0) ++off;
        }
      }
      EXPECT_EQ(off, 0) << layer.name << " has pixels beside the car's body";
    }
  }
}

struct Cover {
  int layer;         // 0..3 in layersOf order
  double minShare;   // of the car's pixels
};

TEST(CarArt, EachLayerCoversItsPartOfTheCar) {
  // Mud splashes the lower body, grime a cut-out around its point, dust and water all of it
  // (the light water film all but the tyres, which take little of it).
  const std::array<Cover, 4> covers{{{0, 0.35}, {1, 0.5}, {2, 0.95}, {3, 0.9}}};
  for (int k = 1; k <= shell::kCarCount; ++k) {
    const double carPixels = static_cast<double>(opaquePixels(car(k)));
    const std::vector<Layer> layers = layersOf(k);
    for (const Cover& c : covers) {
      const Rgba& image = asset_test::asset(layers[c.layer].name);
      EXPECT_GE(static_cast<double>(opaquePixels(image, 16)) / carPixels, c.minShare) << layers[c.layer].name;
    }
  }
}

struct Mean {
  double r = 0, g = 0, b = 0, a = 0;
};

// Mean colour of the pixels at least half opaque, and mean alpha over the pixels not clear.
Mean meanColour(const Rgba& image) {
  Mean m;
  long n = 0;
  long seen = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      if (p[3] > 0) {
        m.a += p[3];
        ++seen;
      }
      if (p[3] < 128) continue;
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
      ++n;
    }
  }
  if (n) {
    m.r /= static_cast<double>(n);
    m.g /= static_cast<double>(n);
    m.b /= static_cast<double>(n);
  }
  if (seen) m.a /= static_cast<double>(seen);
  return m;
}

double colourDistance(const Mean& a, const Mean& b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

TEST(CarArt, MudGrimeAndDustLookDifferentAndWaterIsATranslucentBlue) {
  for (int k = 1; k <= shell::kCarCount; ++k) {
    const std::vector<Layer> layers = layersOf(k);
    const Mean mud = meanColour(asset_test::asset(layers[0].name));
    const Mean grime = meanColour(asset_test::asset(layers[1].name));
    const Mean dust = meanColour(asset_test::asset(layers[2].name));
    const Mean water = meanColour(asset_test::asset(layers[3].name));
    EXPECT_GT(colourDistance(mud, grime), 25.0) << "car " << k;
    EXPECT_GT(colourDistance(mud, dust), 40.0) << "car " << k;
    EXPECT_GT(colourDistance(grime, dust), 40.0) << "car " << k;
    EXPECT_GT(mud.r, mud.b + 20) << "car " << k << ": mud is brown";
    EXPECT_GT(dust.r + dust.g + dust.b, grime.r + grime.g + grime.b + 60) << "car " << k << ": dust is light";
    EXPECT_GT(water.b, water.r + 40) << "car " << k << ": the film is blue";
    // A light sheen: the typical covered pixel of the film is 12 to 22 % opaque.
    const Rgba& film = asset_test::asset(layers[3].name);
    std::vector<int> alphas;
    for (int y = 0; y < film.height; ++y) {
      for (int x = 0; x < film.width; ++x) {
        if (film.alpha(x, y) > 0) alphas.push_back(film.alpha(x, y));
      }
    }
    ASSERT_FALSE(alphas.empty()) << "car " << k;
    std::nth_element(alphas.begin(), alphas.begin() + alphas.size() / 2, alphas.end());
    EXPECT_GE(alphas[alphas.size() / 2], 30) << "car " << k;
    EXPECT_LE(alphas[alphas.size() / 2], 56) << "car " << k << ": the car shows through the film";
  }
}

struct Box {
  int left, bottom, right, top;  // design units
};

Box boxOf(const Rgba& image, Point centre) {
  return {centre.x - image.width / 2, centre.y - image.height / 2, centre.x + image.width / 2,
          centre.y + image.height / 2};
}

bool contains(const Box& outer, const Box& inner) {
  return outer.left <= inner.left && outer.bottom <= inner.bottom && outer.right >= inner.right &&
         outer.top >= inner.top;
}

TEST(CarArt, HitAreasFitTheCar) {
  // The first layer's box is the tools' "over the car" area: it holds the whole car. The
  // third layer's box (the second towel's area) holds it too; the grime layer's box stays on
  // the car, as the foam's working area.
  for (int k = 1; k <= shell::kCarCount; ++k) {
    const Box body = boxOf(car(k), carBody(k));
    const std::vector<Layer> layers = layersOf(k);
    EXPECT_TRUE(contains(boxOf(asset_test::asset(layers[0].name), layers[0].point), body)) << k;
    EXPECT_TRUE(contains(body, boxOf(asset_test::asset(layers[1].name), layers[1].point))) << k;
    EXPECT_TRUE(contains(boxOf(asset_test::asset(layers[2].name), layers[2].point), body)) << k;
    const Rgba& water = asset_test::asset(layers[3].name);
    EXPECT_EQ(water.width, car(k).width) << k;
    EXPECT_EQ(water.height, car(k).height) << k;
  }
}

TEST(CarArt, BodiesCarryTheCoverageDots) {
  // As many as each shape allows: the low coupe (2) carries a luggage box and the taxi (3) a
  // tall cabin for the highest dots; the coupe's tail and windscreen foot and the jeep's
  // bonnet each leave one dot just outside the outline.
  constexpr auto atLeast = std::to_array<int>({0, 92, 90, 92, 91, 92});
  static_assert(atLeast.size() == shell::kCarCount + 1, "one count per car");
  for (int k = 1; k <= shell::kCarCount; ++k) {
    int on = 0;
    for (const Point& p : asset_test::pointsOf(wash::kMaskDotPoints)) on += onBody(k, p);
    EXPECT_GE(on, atLeast[k]) << "car " << k << " carries " << on << " of 92 dots";
  }
}

TEST(CarArt, PaintPatchesAndOctopusSpotsSitOnTheBody) {
  for (int k = 1; k <= shell::kCarCount; ++k) {
    for (const Point& p : asset_test::pointsOf(shell::kCars[k].patches)) {
      EXPECT_TRUE(onBody(k, p)) << "car " << k << " patch at " << p.x << "," << p.y;
    }
    for (int s = 1; s <= shell::kOctopusCount; ++s) {
      EXPECT_TRUE(onBody(k, asset_test::pointOf(shell::kCars[k].octopusSpots[s])))
          << "car " << k << " octopus spot " << s;
    }
  }
}

TEST(CarArt, SparklesSitOnTheBody) {
  // All but one: the second car's star 13 twinkles just above the low coupe's roof.
  constexpr auto atLeast = std::to_array<int>({0, 25, 24, 25, 25, 25});
  static_assert(atLeast.size() == shell::kCarCount + 1, "one count per car");
  for (int k = 1; k <= shell::kCarCount; ++k) {
    int on = 0;
    for (const Point& p : asset_test::pointsOf(shell::kCars[k].sparkles)) on += onBody(k, p);
    EXPECT_GE(on, atLeast[k]) << "car " << k << " carries " << on << " of 25 sparkles";
  }
}

struct Facing {
  std::string name;
  bool right;  // the front, with the headlamps, is at the image's right end
};

TEST(CarArt, CarsDriveForwards) {
  // The wash cars drive in and off to the right, as does the first menu car; the second
  // menu car comes in from the right. Their headlamps (the pale yellow lamp glass) sit in the
  // fifth of the image at their front end, and nowhere else.
  std::vector<Facing> cars;
  for (int k = 1; k <= shell::kCarCount; ++k) cars.push_back({"Level_scrn_Car_" + std::to_string(k) + ".png", true});
  cars.push_back({"car1.png", true});
  cars.push_back({"car2.png", false});
  const std::array<int, 3> glass{{0xff, 0xf0, 0xa0}};
  for (const Facing& f : cars) {
    const Rgba& image = asset_test::asset(f.name);
    ASSERT_GT(image.width, 0) << f.name;
    int lampPixels = 0;
    int behind = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = image.at(x, y);
        const int d = std::abs(p[0] - glass[0]) + std::abs(p[1] - glass[1]) + std::abs(p[2] - glass[2]);
        if (p[3] < 250 || d > 12) continue;
        ++lampPixels;
        const double along = (x + 0.5) / image.width;
        behind += f.right ? along < 0.8 : along > 0.2;
      }
    }
    EXPECT_GT(lampPixels, 100) << f.name << " shows no headlamp";
    EXPECT_EQ(behind, 0) << f.name << " has lamp glass away from its front, so it faces "
                         << (f.right ? "left" : "right");
  }
}

// The car's roofline: for each design x, the height of its highest body pixel (-1 where none).
std::vector<int> roofline(int k) {
  const Rgba& image = car(k);
  std::vector<int> top(1024, -1);
  const int left = carBody(k).x - image.width / 2;
  const int upper = carBody(k).y + image.height / 2;
  for (int x = 0; x < image.width; ++x) {
    for (int y = 0; y < image.height; ++y) {
      if (image.alpha(x, y) > 128) {
        if (left + x >= 0 && left + x < 1024) top[left + x] = upper - y;
        break;
      }
    }
  }
  return top;
}

TEST(CarArt, TheFiveCarsDifferInShapeAndColour) {
  // Shape is told by the side profile: hatch, coupe, taxi, jeep and van each have their own.
  std::array<std::vector<int>, 6> roofs;
  for (int k = 1; k <= shell::kCarCount; ++k) roofs[k] = roofline(k);
  for (int a = 1; a <= shell::kCarCount; ++a) {
    for (int b = a + 1; b <= shell::kCarCount; ++b) {
      double sum = 0.0;
      int n = 0;
      for (int x = 0; x < 1024; ++x) {
        if (roofs[a][x] < 0 || roofs[b][x] < 0) continue;
        sum += std::abs(roofs[a][x] - roofs[b][x]);
        ++n;
      }
      ASSERT_GT(n, 600) << a << " " << b;
      EXPECT_GT(sum / n, 15.0) << "cars " << a << " and " << b << " have nearly the same profile";
      EXPECT_GT(colourDistance(meanColour(car(a)), meanColour(car(b))), 40.0)
          << "cars " << a << " and " << b << " have nearly the same colour";
    }
  }
}

struct ToolEnd {
  int tool;
  double anchorX, anchorY;  // fractions of the image, y from the bottom
  Point offset;             // the working point from the finger, design units (y up)
  double reach;             // how far beyond the drawing the effect may start, in pixels
};

// Distance from image pixel (px, py) to the nearest pixel of the drawing.
double gapToDrawing(const Rgba& image, double px, double py) {
  double best = std::numeric_limits<double>::max();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.alpha(x, y) < 128) continue;
      best = std::min(best, std::hypot(x + 0.5 - px, y + 0.5 - py));
    }
  }
  return best;
}

TEST(CarArt, EachToolWorksAtItsPicturedEnd) {
  // Probe offsets from the finger; for the shower and the polisher the visible end is where
  // their emitter sits (water falls on towards the probe below; the probe of the polisher is
  // the finger itself). The shower's water, the spray's mist and the foam start at the rose,
  // the nozzle's mouth and the lance's tip.
  const std::vector<ToolEnd> ends = {
      {1, 0.5, 0.5, {0, 0}, 0.0},      {2, 0.5, 0.09, {0, -95}, 8.0},   {3, 0.8, 0.2, {-66, 74}, 2.0},
      {4, 0.5, 0.0, {3, 315}, 3.0},    {5, 0.9, 0.3, {-100, 25}, 2.0},  {6, 0.8, 0.9, {-135, 64}, 8.0},
      {7, 0.5, 0.5, {0, 0}, 0.0},      {8, 0.8, 0.3, {-78, 93}, 2.0},   {9, 0.7, 0.4, {-133, 48}, 20.0},
      {10, 0.8, 0.25, {-87, 58}, 2.0},
  };
  for (const ToolEnd& e : ends) {
    const Rgba& tool = asset_test::asset("Use_tool" + std::to_string(e.tool) + ".png");
    ASSERT_GT(tool.width, 0) << e.tool;
    const double fx = e.anchorX * tool.width;
    const double fy = (1.0 - e.anchorY) * tool.height;
    const double gap = gapToDrawing(tool, fx + e.offset.x, fy - e.offset.y);
    EXPECT_LE(gap, e.reach + 1.0) << "tool " << e.tool << " works " << gap << " px away from its picture";
  }
}

}  // namespace
