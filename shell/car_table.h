#pragma once

#include <array>

#include "shell/catalogue.h"

// The cars, one row each: every fact about a car that the scenes and the art share (design
// units, x right, y up). The art generator (assets/glimmora_assets/geometry.py) reads these
// same rows, so the pictures fit the points the game uses; keep every row in the form
// `.field = value` with whole numbers.
namespace shell {

// A point or offset in design units (x right, y up), multiplied by the scale ratios when used.
struct DesignOffset {
  float x = 0.0f;
  float y = 0.0f;
};

// The six octopus spots of a car, and the 25 sparkles it shows once washed.
inline constexpr int kOctopusCount = 6;
inline constexpr int kSparkleCount = 25;

// One twinkle of a sparkle: sink to `low` while fading out, wait, then jump to `high` at full opacity.
struct Twinkle {
  DesignOffset low;
  DesignOffset high;
};

struct CarRow {
  DesignOffset street;  // car selection: where the car stands on show (the cars stand at different heights)
  // The wash, in the car layer (the hit areas lie at the same points in the scene):
  DesignOffset body;                                         // car body and water film
  DesignOffset dirt1;                                        // dirtLayer1 and carArea
  DesignOffset dirt2;                                        // dirtLayer2 and dirtLayer2Area
  DesignOffset dirt3;                                        // dirtLayer3 and dirtLayer3Area
  PerPatch<DesignOffset> patches;                            // the paint patches colourDirt[1..5]
  PerPatch<DesignOffset> patchAreas;                         // their hit areas, close to but not on the patch points
  std::array<DesignOffset, kOctopusCount + 1> octopusSpots;  // the squeeze toy's spots 1..6
  std::array<DesignOffset, kOctopusCount + 1> octopusRests;  // where tool 5 rests after calling out spot k
  std::array<DesignOffset, kSparkleCount + 1> sparkles;      // where shineStars[1..25] are placed
  int twinklingStars;                                        // stars 1..n twinkle; the rest stay put
  std::array<Twinkle, kSparkleCount + 1> twinkles;           // the twinkle of star k
};

// Car 4's patch areas 3 and 4 are a mend: in the table this game was drawn from, area 3 was
// (561, 459) and area 4 (726, 352), each over the other's patch (patch 3 at (729, 312), patch 4
// at (567, 450)), so the mist cleared a patch the player was not touching and left the touched
// one. Swapped, each lies over its own patch, as on the other four cars. Car 5 has its fifth
// octopus spot further right and lower, and twinkles its stars 1..21 only.
inline constexpr auto kCars = std::to_array<CarRow>({
    {},
    // car 1
    {.street = {484, 242},
     .body = {452, 389},
     .dirt1 = {457, 389},
     .dirt2 = {433, 363},
     .dirt3 = {455, 392},
     .patches = {{{}, {332, 340}, {696, 295}, {489, 447}, {549, 319}, {361, 451}}},
     .patchAreas = {{{}, {327, 362}, {696, 314}, {513, 479}, {552, 321}, {362, 460}}},
     .octopusSpots = {{{}, {756, 313}, {306, 296}, {512, 404}, {255, 453}, {557, 354}, {558, 293}}},
     .octopusRests = {{{}, {869, 286}, {418, 266}, {627, 374}, {368, 424}, {669, 325}, {683, 272}}},
     .sparkles = {{{},         {195, 269}, {239, 311}, {260, 373}, {265, 449}, {293, 488}, {322, 509},
                   {362, 528}, {412, 532}, {472, 525}, {527, 490}, {577, 465}, {621, 404}, {650, 350},
                   {738, 302}, {793, 280}, {697, 325}, {507, 384}, {392, 425}, {435, 393}, {312, 404},
                   {381, 476}, {388, 338}, {547, 331}, {597, 343}, {510, 418}}},
     .twinklingStars = 25,
     .twinkles = {{{},
                   {{195, 269}, {195, 289}},
                   {{239, 311}, {239, 331}},
                   {{260, 373}, {260, 393}},
                   {{265, 449}, {265, 469}},
                   {{293, 488}, {293, 508}},
                   {{322, 509}, {322, 529}},
                   {{362, 528}, {362, 548}},
                   {{412, 532}, {412, 552}},
                   {{472, 525}, {472, 545}},
                   {{527, 490}, {527, 510}},
                   {{577, 465}, {577, 485}},
                   {{621, 404}, {621, 424}},
                   {{650, 350}, {650, 370}},
                   {{738, 302}, {738, 322}},
                   {{793, 280}, {793, 300}},
                   {{697, 325}, {697, 345}},
                   {{507, 384}, {507, 404}},
                   {{392, 425}, {392, 435}},
                   {{435, 393}, {435, 412}},
                   {{312, 404}, {312, 424}},
                   {{381, 476}, {381, 496}},
                   {{388, 338}, {388, 358}},
                   {{547, 331}, {547, 353}},
                   {{597, 343}, {597, 363}},
                   {{510, 418}, {510, 438}}}}},
    // car 2
    {.street = {487, 195},
     .body = {466, 348},
     .dirt1 = {466, 346},
     .dirt2 = {492, 342},
     .dirt3 = {457, 349},
     .patches = {{{}, {244, 310}, {708, 301}, {477, 431}, {324, 457}, {551, 305}}},
     .patchAreas = {{{}, {248, 348}, {713, 325}, {491, 467}, {323, 473}, {559, 309}}},
     .octopusSpots = {{{}, {756, 313}, {306, 296}, {512, 404}, {255, 453}, {557, 354}, {558, 293}}},
     .octopusRests = {{{}, {869, 286}, {418, 266}, {627, 374}, {368, 424}, {669, 325}, {683, 272}}},
     .sparkles = {{{},         {170, 275}, {248, 363}, {413, 305}, {595, 381}, {413, 412}, {702, 312},
                   {499, 468}, {290, 470}, {328, 327}, {519, 314}, {297, 256}, {598, 479}, {363, 523},
                   {235, 425}, {447, 360}, {581, 271}, {646, 381}, {794, 339}, {222, 314}, {340, 403},
                   {403, 490}, {528, 406}, {458, 503}, {444, 262}, {374, 367}}},
     .twinklingStars = 25,
     .twinkles = {{{},
                   {{170, 275}, {170, 295}},
                   {{248, 363}, {248, 383}},
                   {{413, 305}, {413, 325}},
                   {{595, 381}, {595, 401}},
                   {{413, 412}, {413, 432}},
                   {{702, 312}, {702, 332}},
                   {{499, 468}, {499, 488}},
                   {{290, 470}, {290, 490}},
                   {{328, 327}, {328, 348}},
                   {{519, 314}, {519, 334}},
                   {{297, 256}, {297, 276}},
                   {{598, 479}, {598, 499}},
                   {{363, 523}, {363, 542}},
                   {{235, 425}, {235, 445}},
                   {{447, 360}, {447, 380}},
                   {{581, 271}, {581, 295}},
                   {{646, 381}, {646, 402}},
                   {{794, 339}, {794, 359}},
                   {{222, 314}, {222, 314}},
                   {{340, 403}, {340, 426}},
                   {{403, 490}, {403, 510}},
                   {{528, 406}, {528, 426}},
                   {{458, 503}, {458, 523}},
                   {{444, 262}, {444, 282}},
                   {{374, 367}, {374, 387}}}}},
    // car 3
    {.street = {516, 220},
     .body = {508, 374},
     .dirt1 = {511, 375},
     .dirt2 = {487, 350},
     .dirt3 = {503, 381},
     .patches = {{{}, {300, 296}, {695, 301}, {535, 382}, {341, 452}, {451, 310}}},
     .patchAreas = {{{}, {316, 326}, {711, 319}, {537, 415}, {336, 453}, {442, 312}}},
     .octopusSpots = {{{}, {756, 313}, {306, 296}, {512, 404}, {255, 453}, {557, 354}, {558, 293}}},
     .octopusRests = {{{}, {869, 286}, {418, 266}, {627, 374}, {368, 424}, {669, 325}, {683, 272}}},
     .sparkles = {{{},         {289, 287}, {384, 283}, {316, 411}, {442, 423}, {559, 340}, {660, 312},
                   {576, 298}, {406, 321}, {378, 479}, {246, 334}, {257, 460}, {344, 334}, {468, 326},
                   {535, 447}, {629, 390}, {758, 340}, {724, 252}, {487, 266}, {493, 480}, {388, 392},
                   {292, 225}, {234, 261}, {242, 398}, {324, 504}, {521, 390}}},
     .twinklingStars = 25,
     .twinkles = {{{},
                   {{289, 287}, {289, 298}},
                   {{384, 283}, {384, 283}},
                   {{316, 411}, {316, 431}},
                   {{442, 423}, {442, 443}},
                   {{559, 340}, {559, 360}},
                   {{660, 312}, {660, 342}},
                   {{576, 298}, {576, 315}},
                   {{406, 321}, {406, 342}},
                   {{378, 479}, {378, 499}},
                   {{246, 334}, {246, 354}},
                   {{257, 460}, {257, 480}},
                   {{344, 334}, {344, 356}},
                   {{468, 326}, {468, 345}},
                   {{535, 447}, {535, 467}},
                   {{629, 390}, {629, 420}},
                   {{758, 340}, {758, 365}},
                   {{724, 252}, {726, 272}},
                   {{487, 266}, {487, 286}},
                   {{493, 480}, {493, 500}},
                   {{388, 392}, {388, 412}},
                   {{292, 225}, {292, 245}},
                   {{234, 261}, {234, 281}},
                   {{242, 398}, {242, 418}},
                   {{324, 504}, {324, 524}},
                   {{521, 390}, {524, 410}}}}},
    // car 4
    {.street = {481, 227},
     .body = {484, 386},
     .dirt1 = {486, 385},
     .dirt2 = {535, 346},
     .dirt3 = {481, 390},
     .patches = {{{}, {280, 303}, {389, 445}, {729, 312}, {567, 450}, {517, 317}}},
     .patchAreas = {{{}, {271, 333}, {386, 473}, {726, 352}, {561, 459}, {508, 326}}},
     .octopusSpots = {{{}, {756, 313}, {306, 296}, {512, 404}, {255, 453}, {557, 354}, {558, 293}}},
     .octopusRests = {{{}, {869, 286}, {418, 266}, {627, 374}, {368, 424}, {669, 325}, {683, 272}}},
     .sparkles = {{{},         {272, 278}, {356, 351}, {303, 395}, {542, 356}, {459, 312}, {556, 442},
                   {640, 314}, {777, 312}, {490, 504}, {277, 468}, {220, 356}, {257, 398}, {456, 412},
                   {390, 449}, {416, 507}, {648, 401}, {756, 375}, {542, 274}, {370, 297}, {419, 260},
                   {385, 407}, {335, 498}, {296, 340}, {288, 330}, {601, 347}}},
     .twinklingStars = 25,
     .twinkles = {{{},
                   {{272, 278}, {272, 298}},
                   {{356, 351}, {356, 371}},
                   {{303, 395}, {303, 415}},
                   {{542, 356}, {542, 375}},
                   {{459, 312}, {459, 332}},
                   {{556, 442}, {556, 462}},
                   {{640, 314}, {640, 332}},
                   {{777, 312}, {777, 342}},
                   {{490, 504}, {490, 524}},
                   {{277, 468}, {277, 488}},
                   {{220, 356}, {220, 376}},
                   {{257, 398}, {257, 420}},
                   {{456, 412}, {456, 432}},
                   {{390, 449}, {390, 470}},
                   {{416, 507}, {416, 524}},
                   {{648, 401}, {648, 421}},
                   {{756, 375}, {756, 395}},
                   {{542, 274}, {542, 294}},
                   {{370, 297}, {370, 317}},
                   {{419, 260}, {419, 280}},
                   {{385, 407}, {384, 427}},
                   {{335, 498}, {338, 528}},
                   {{296, 340}, {296, 360}},
                   {{288, 330}, {290, 355}},
                   {{601, 347}, {605, 367}}}}},
    // car 5
    {.street = {486, 218},
     .body = {491, 387},
     .dirt1 = {497, 390},
     .dirt2 = {498, 386},
     .dirt3 = {499, 384},
     .patches = {{{}, {290, 359}, {471, 476}, {614, 350}, {754, 417}, {446, 340}}},
     .patchAreas = {{{}, {299, 392}, {470, 498}, {609, 374}, {757, 414}, {443, 345}}},
     .octopusSpots = {{{}, {756, 313}, {306, 296}, {512, 404}, {255, 453}, {757, 454}, {558, 293}}},
     .octopusRests = {{{}, {869, 286}, {418, 266}, {627, 374}, {368, 424}, {869, 425}, {683, 272}}},
     .sparkles = {{{},         {563, 304}, {491, 390}, {324, 322}, {524, 301}, {598, 333}, {407, 326},
                   {578, 457}, {385, 479}, {290, 366}, {279, 412}, {446, 422}, {740, 399}, {730, 306},
                   {611, 504}, {416, 551}, {268, 475}, {215, 332}, {358, 434}, {519, 515}, {256, 534},
                   {690, 458}, {699, 339}, {244, 292}, {216, 422}, {461, 479}}},
     .twinklingStars = 21,
     .twinkles = {{{},
                   {{241, 475}, {241, 495}},
                   {{277, 428}, {277, 448}},
                   {{316, 471}, {316, 491}},
                   {{346, 323}, {346, 343}},
                   {{454, 386}, {454, 406}},
                   {{475, 460}, {475, 480}},
                   {{281, 533}, {281, 553}},
                   {{363, 548}, {363, 568}},
                   {{445, 524}, {445, 544}},
                   {{368, 502}, {368, 522}},
                   {{446, 422}, {446, 442}},
                   {{740, 399}, {740, 420}},
                   {{730, 306}, {730, 326}},
                   {{241, 475}, {241, 495}},
                   {{611, 504}, {611, 524}},
                   {{416, 551}, {416, 571}},
                   {{268, 475}, {268, 495}},
                   {{215, 332}, {215, 352}},
                   {{358, 434}, {358, 454}},
                   {{519, 515}, {519, 535}},
                   {{699, 339}, {699, 359}},
                   {{0, 0}, {0, 0}},
                   {{0, 0}, {0, 0}},
                   {{0, 0}, {0, 0}},
                   {{0, 0}, {0, 0}}}}},
});
static_assert(kCars.size() == kCarCount + 1, "kCars needs one row per car 1..kCarCount after the unused row 0");

// A field left out of a row reads as the point (0, 0), far off every car: each car's points are
// all given, and so are the twinkles of the stars that twinkle.
constexpr bool given(DesignOffset p) { return p.x != 0.0f || p.y != 0.0f; }
template <std::size_t N>
constexpr bool allGiven(const std::array<DesignOffset, N>& points) {
  for (std::size_t i = 1; i < N; ++i) {
    if (!given(points[i])) return false;
  }
  return true;
}
constexpr bool everyCarRowIsComplete() {
  for (int car = 1; car <= kCarCount; ++car) {
    const CarRow& row = kCars[car];
    if (!given(row.street) || !given(row.body) || !given(row.dirt1) || !given(row.dirt2) || !given(row.dirt3)) {
      return false;
    }
    if (!allGiven(row.patches) || !allGiven(row.patchAreas) || !allGiven(row.octopusSpots) ||
        !allGiven(row.octopusRests) || !allGiven(row.sparkles)) {
      return false;
    }
    if (row.twinklingStars < 1 || row.twinklingStars > kSparkleCount) return false;
    for (int star = 1; star <= row.twinklingStars; ++star) {
      if (!given(row.twinkles[star].low) || !given(row.twinkles[star].high)) return false;
    }
  }
  return true;
}
static_assert(everyCarRowIsComplete(),
              "every row of kCars needs all its points, and the twinkles of its twinkling stars");

}  // namespace shell
