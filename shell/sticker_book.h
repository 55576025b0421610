#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/catalogue.h"

// The sticker book: how many times each car has been washed, kept across runs in a small text
// file of the writable directory, so the street shows every washed car's rosette again.
//
//   glimmora stickers 1
//   car 2 3
//   car 5 1
//
// The first line names the format; each further line is a car number 1..kCarCount and the times
// it was washed (at least 1). Cars never washed have no line.
namespace shell {

// Times washed, indexed by car number 1..kCarCount; index 0 is unused.
using WashCounts = PerCar<int>;

inline constexpr const char* kStickerFileName = "stickers.txt";

// The counts that `text` holds; none when it is not a sticker book (a wrong first line, a car
// out of range or named twice, a count below 1, anything else on a line).
std::optional<WashCounts> parseStickerBook(std::string_view text);
// The text of a book with `counts`.
std::string formatStickerBook(const WashCounts& counts);

// The book in `folder` (ending with a separator). A missing file is an empty book; one that
// cannot be read or is damaged is an empty book and one warning naming it.
WashCounts readStickerBook(const std::string& folder);
// Writes the book into `folder` so that a failure never leaves a half-written one (the old one
// stays), and tells the platform the file was written (a browser keeps it with the photos).
// False, with one warning, when it could not be written.
bool writeStickerBook(const std::string& folder, const WashCounts& counts);

}  // namespace shell
