#pragma once
// Shared pieces of the asset tests: the built asset folder, decoding images with SDL_image,
// and where the game draws the art (design units, 1024 x 768, y up).
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/car_table.h"

namespace asset_test {

inline std::string assetPath(const std::string& name) { return std::string(GLIMMORA_ASSET_DIR) + "/" + name; }

inline bool fileExists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// A decoded image, 4 bytes (R, G, B, A) a pixel, rows from the top.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  // Alpha at (x, y); 0 outside the image.
  int alpha(int x, int y) const { return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : at(x, y)[3]; }
};

// Decodes an image file with SDL_image; nothing (and the reason in *error) when it cannot.
inline std::optional<Rgba> loadRgba(const std::string& path, std::string* error = nullptr) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    if (error != nullptr) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (rgba == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return std::nullopt;
  }
  Rgba image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4,
              image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

// Loads an asset of the built folder (cached: several tests read the same cars).
inline const Rgba& asset(const std::string& name) {
  static std::map<std::string, Rgba> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::optional<Rgba> loaded = loadRgba(assetPath(name));
    it = cache.emplace(name, loaded ? std::move(*loaded) : Rgba{}).first;
  }
  return it->second;
}

struct Point {
  int x;
  int y;
};

// The pixel of an image drawn centred on `centre` that lies under design point `p`.
inline std::pair<int, int> pixelUnder(const Rgba& image, Point centre, Point p) {
  const int left = centre.x - image.width / 2;
  const int top = centre.y + image.height / 2;
  return {p.x - left, top - p.y};
}

// The manifest the build writes: file name -> its size or length text.
inline std::map<std::string, std::string> readManifest() {
  std::map<std::string, std::string> entries;
  std::ifstream in(assetPath("manifest.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    entries[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return entries;
}

// Where the game draws a car's art: its row of the car table, the very rows the art generator
// reads (whole design units).
inline Point pointOf(shell::DesignOffset p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }
inline Point carBody(int car) { return pointOf(shell::kCars[car].body); }
// Dirt layer n (1 to 3) of a car.
inline Point dirtPoint(int car, int n) {
  const shell::CarRow& row = shell::kCars[car];
  return pointOf(n == 1 ? row.dirt1 : n == 2 ? row.dirt2 : row.dirt3);
}
// The points of a car's row that its body must carry: paint patches, octopus spots, sparkles.
inline std::vector<Point> pointsOf(const auto& oneBasedPoints) {
  std::vector<Point> points;
  for (std::size_t i = 1; i < oneBasedPoints.size(); ++i) points.push_back(pointOf(oneBasedPoints[i]));
  return points;
}

}  // namespace asset_test
