/*
 * Turns base64 text into bytes in one pass over a lookup table built at compile time. Each
 * character is skipped, counted as padding, refused, or shifted into a 24-bit group that is
 * written out at every fourth digit. After the loop, the counts of digits and padding decide
 * whether the tail is a valid short group. Any failure drops the bytes decoded so far.
 */
#include "engine/core/base64.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Both marks lie above 63, the largest digit value, so they can't be mistaken for a digit.
constexpr std::uint8_t kSkip = 0xFE;
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kInvalid);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
  for (char space : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<unsigned char>(space)] = kSkip;
  return table;
}

constexpr std::array<std::uint8_t, 256> kTable = makeTable();

void fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, std::string* error) {
  std::vector<std::uint8_t> out;
  // An upper bound, so the pushes below never reallocate: 7 digits reserve 6 bytes and yield 5.
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t group = 0;
  int digits = 0;    // digits in the current group of four
  int padding = 0;   // '=' seen; only '=' and whitespace may follow the first
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::uint8_t value = kTable[c];
    if (value == kSkip) continue;
    // Tested before kInvalid, because '=' is not in the alphabet and its table entry is kInvalid
    // too.
    if (c == '=') {
      // Padding only completes a group that already holds two or three digits.
      if (digits + padding < 2) {
        fail(error, "misplaced '=' at offset " + std::to_string(i));
        return std::nullopt;
      }
      ++padding;
      if (digits + padding > 4) {
        fail(error, "too much padding at offset " + std::to_string(i));
        return std::nullopt;
      }
      continue;
    }
    if (value == kInvalid) {
      fail(error, "character " + std::to_string(c) + " at offset " + std::to_string(i) + " is not base64");
      return std::nullopt;
    }
    if (padding > 0) {
      fail(error, "data after padding at offset " + std::to_string(i));
      return std::nullopt;
    }
    group = (group << 6) | value;
    if (++digits == 4) {
      // The casts keep the low eight bits of each shift, cutting 24 bits into three bytes, highest
      // first: "TWFu" gives "Man".
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  // Padding may be absent but not partial: "TQ" and "TQ==" pass, "TQ=" stops here with 2 + 1.
  if (padding > 0 && digits + padding != 4) {
    fail(error, "padding leaves an incomplete group");
    return std::nullopt;
  }
  // A last group of two or three digits carries one or two bytes; one digit carries none.
  if (digits == 1) {
    fail(error, "length is not a whole number of bytes");
    return std::nullopt;
  }
  // Two digits hold 12 bits, so the low 4 are dropped: "TQ" is 19 * 64 + 16 = 1232, and 1232 >> 4
  // is 77, 'M'. Three digits hold 18 bits and drop 2.
  if (digits == 2) {
    out.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (digits == 3) {
    out.push_back(static_cast<std::uint8_t>(group >> 10));
    out.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return out;
}

}  // namespace engine
