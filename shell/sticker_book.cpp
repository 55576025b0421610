/*
 * Turns wash counts into the book's text and back, and moves that text to and from the file.
 * Reading checks the size before taking the file in, then parses all or nothing: one bad line
 * discards the whole book, and the caller gets zero counts and a warning. Writing formats the full
 * book each time and replaces the file atomically.
 */
#include "shell/sticker_book.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/core/log.h"
#include "engine/director.h"

namespace shell {
namespace {

constexpr std::string_view kFirstLine = "glimmora stickers 1";
constexpr std::string_view kLogTag = "stickers";
// A book is a few short lines; anything far larger is not one.
constexpr std::uintmax_t kMostBytes = 4096;

// The whole number `word` spells, or none.
std::optional<int> wholeNumber(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so "3x" gives 3 with end short of the
  // word's end and is refused. A leading space or plus sign and a number too large for int are
  // refused too. "-3" passes here and is left to the caller's range checks.
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WashCounts> parseStickerBook(std::string_view text) {
  WashCounts counts{};
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its newline; at then moves past the end of the text, which ends the
    // loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (first) {
      if (line != kFirstLine) return std::nullopt;
      first = false;
      continue;
    }
    // Blank lines are accepted after the first line, not in its place.
    if (line.empty()) continue;
    // "car <n> <times>", single spaces.
    if (!line.starts_with("car ")) return std::nullopt;
    const std::string_view rest = line.substr(4);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::optional<int> car = wholeNumber(rest.substr(0, space));
    const std::optional<int> times = wholeNumber(rest.substr(space + 1));
    if (!car || !times || !isCar(*car) || *times < 1) return std::nullopt;
    int& count = counts[static_cast<std::size_t>(*car)];
    // Accepted counts are at least 1, so a nonzero entry means this car already had a line.
    if (count != 0) return std::nullopt;
    count = *times;
  }
  // Empty text never enters the loop and is no book either.
  if (first) return std::nullopt;
  return counts;
}

std::string formatStickerBook(const WashCounts& counts) {
  std::string text(kFirstLine);
  text += '\n';
  for (std::size_t car = 1; car < counts.size(); ++car) {
    if (counts[car] > 0) text += "car " + std::to_string(car) + " " + std::to_string(counts[car]) + "\n";
  }
  return text;
}

WashCounts readStickerBook(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string path = folder + kStickerFileName;
  std::error_code error;
  // Only a clear "not there" is silent; an error while looking goes on to the warning below.
  if (!fs::exists(path, error) && !error) return {};
  const std::uintmax_t size = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
  std::optional<WashCounts> counts;
  if (!error && size <= kMostBytes) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (in) counts = parseStickerBook(text.str());
  }
  if (!counts) {
    engine::logWarning(kLogTag, "\"%s\" is not a sticker book the game can read; it starts empty", path.c_str());
    return {};
  }
  return *counts;
}

bool writeStickerBook(const std::string& folder, const WashCounts& counts) {
  const std::string path = folder + kStickerFileName;
  const std::string text = formatStickerBook(counts);
  std::string error;
  if (!engine::writeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &error)) {
    engine::logWarning(kLogTag, "the sticker book \"%s\" was not saved: %s", path.c_str(), error.c_str());
    return false;
  }
  engine::Director::instance().fileUtils().noteWritten(path);
  return true;
}

}  // namespace shell
