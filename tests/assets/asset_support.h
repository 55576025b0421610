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

// Wash scene placement (index 0 unused; cars 1 to 5).
inline constexpr std::array<Point, 6> kCarBody{{{0, 0}, {452, 389}, {466, 348}, {508, 374}, {484, 386}, {491, 387}}};
// Dirt layer n (1 to 3) of each car.
inline constexpr std::array<std::array<Point, 4>, 6> kDirtPoint{{
    {},
    {{{0, 0}, {457, 389}, {433, 363}, {455, 392}}},
    {{{0, 0}, {466, 346}, {492, 342}, {457, 349}}},
    {{{0, 0}, {511, 375}, {487, 350}, {503, 381}}},
    {{{0, 0}, {486, 385}, {535, 346}, {481, 390}}},
    {{{0, 0}, {497, 390}, {498, 386}, {499, 384}}},
}};
// The 92 coverage dots, the same for every car.
inline constexpr std::array<Point, 92> kMaskDots{{
    {138, 272}, {158, 324}, {195, 367}, {217, 431}, {242, 486}, {286, 518}, {357, 534}, {330, 548}, {398, 547},
    {446, 548}, {505, 548}, {567, 517}, {556, 555}, {619, 485}, {632, 425}, {661, 382}, {695, 405}, {739, 354},
    {782, 312}, {790, 347}, {668, 443}, {795, 257}, {751, 275}, {705, 331}, {565, 459}, {518, 485}, {451, 491},
    {391, 482}, {341, 468}, {284, 430}, {302, 466}, {258, 376}, {244, 317}, {321, 383}, {193, 265}, {199, 245},
    {205, 230}, {227, 223}, {261, 250}, {312, 277}, {311, 336}, {364, 282}, {351, 287}, {393, 281}, {425, 281},
    {462, 284}, {495, 281}, {535, 282}, {575, 284}, {613, 276}, {662, 284}, {657, 240}, {664, 226}, {700, 260},
    {691, 231}, {628, 321}, {575, 375}, {551, 396}, {610, 384}, {548, 336}, {496, 355}, {442, 349}, {386, 355},
    {371, 421}, {430, 427}, {444, 409}, {499, 427}, {280, 218}, {325, 241}, {406, 251}, {468, 243}, {553, 244},
    {737, 215}, {834, 291}, {757, 408}, {599, 251}, {770, 225}, {198, 316}, {202, 372}, {267, 540}, {605, 557},
    {649, 543}, {702, 505}, {700, 535}, {730, 468}, {750, 508}, {781, 421}, {787, 456}, {834, 383}, {817, 416},
    {849, 333}, {328, 223},
}};
// Paint patches 1 to 5 of each car.
inline constexpr std::array<std::array<Point, 5>, 6> kPaintPatches{{
    {},
    {{{332, 340}, {696, 295}, {489, 447}, {549, 319}, {361, 451}}},
    {{{244, 310}, {708, 301}, {477, 431}, {324, 457}, {551, 305}}},
    {{{300, 296}, {695, 301}, {535, 382}, {341, 452}, {451, 310}}},
    {{{280, 303}, {389, 445}, {729, 312}, {567, 450}, {517, 317}}},
    {{{290, 359}, {471, 476}, {614, 350}, {754, 417}, {446, 340}}},
}};
// Octopus spots 1 to 6; car 5 has its own spot 5.
inline constexpr std::array<Point, 6> kOctopusSpots{{{756, 313}, {306, 296}, {512, 404}, {255, 453}, {557, 354}, {558, 293}}};
inline constexpr Point kCar5OctopusSpot5{757, 454};
// Where the 25 sparkles of each car are placed on the wash scene (they twinkle around there).
inline constexpr std::array<std::array<Point, 25>, 6> kSparkles{{
    {},
    {{{195, 269}, {239, 311}, {260, 373}, {265, 449}, {293, 488}, {322, 509}, {362, 528}, {412, 532}, {472, 525},
      {527, 490}, {577, 465}, {621, 404}, {650, 350}, {738, 302}, {793, 280}, {697, 325}, {507, 384}, {392, 425},
      {435, 393}, {312, 404}, {381, 476}, {388, 338}, {547, 331}, {597, 343}, {510, 418}}},
    {{{170, 275}, {248, 363}, {413, 305}, {595, 381}, {413, 412}, {702, 312}, {499, 468}, {290, 470}, {328, 327},
      {519, 314}, {297, 256}, {598, 479}, {363, 523}, {235, 425}, {447, 360}, {581, 271}, {646, 381}, {794, 339},
      {222, 314}, {340, 403}, {403, 490}, {528, 406}, {458, 503}, {444, 262}, {374, 367}}},
    {{{289, 287}, {384, 283}, {316, 411}, {442, 423}, {559, 340}, {660, 312}, {576, 298}, {406, 321}, {378, 479},
      {246, 334}, {257, 460}, {344, 334}, {468, 326}, {535, 447}, {629, 390}, {758, 340}, {724, 252}, {487, 266},
      {493, 480}, {388, 392}, {292, 225}, {234, 261}, {242, 398}, {324, 504}, {521, 390}}},
    {{{272, 278}, {356, 351}, {303, 395}, {542, 356}, {459, 312}, {556, 442}, {640, 314}, {777, 312}, {490, 504},
      {277, 468}, {220, 356}, {257, 398}, {456, 412}, {390, 449}, {416, 507}, {648, 401}, {756, 375}, {542, 274},
      {370, 297}, {419, 260}, {385, 407}, {335, 498}, {296, 340}, {288, 330}, {601, 347}}},
    {{{563, 304}, {491, 390}, {324, 322}, {524, 301}, {598, 333}, {407, 326}, {578, 457}, {385, 479}, {290, 366},
      {279, 412}, {446, 422}, {740, 399}, {730, 306}, {611, 504}, {416, 551}, {268, 475}, {215, 332}, {358, 434},
      {519, 515}, {256, 534}, {690, 458}, {699, 339}, {244, 292}, {216, 422}, {461, 479}}},
}};

}  // namespace asset_test
