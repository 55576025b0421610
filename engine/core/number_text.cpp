#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Where the standard library has floating-point <charconv>.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define GLIMMORA_FLOAT_CHARCONV 1
#endif

#if defined(GLIMMORA_FLOAT_CHARCONV)
template <typename T>
std::string charconvText(T value) {
  char text[32];
  const auto [end, status] = std::to_chars(text, text + sizeof text, value);
  return status == std::errc() ? std::string(text, end) : std::string("?");
}
#endif

// Text that the streams would half-read ("0x10" as 0, "1e" failing late) or read in their own
// way is refused first: digits, one sign in front, a point and an exponent only.
bool looksDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits = true, ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits = true, ++i;
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponent = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) exponent = true, ++i;
    if (!exponent) return false;
  }
  return i == text.size();
}

template <typename T>
std::string streamText(T value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The first precision whose text reads back to the very value.
  for (int digits = 1;; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << value;
    std::istringstream back(out.str());
    back.imbue(std::locale::classic());
    T read{};
    back >> read;
    // An overflowing read fails, though it leaves the largest value behind.
    if ((!back.fail() && read == value) || digits >= 17) return out.str();
  }
}

}  // namespace

namespace portable {

std::string shortestText(double value) { return streamText(value); }
std::string shortestText(float value) { return streamText(value); }

std::optional<double> parseNumber(std::string_view text) {
  if (!looksDecimal(text)) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail()) return std::nullopt;  // out of range, as for std::from_chars
  return value;
}

}  // namespace portable

#if defined(GLIMMORA_FLOAT_CHARCONV)
std::string shortestText(double value) { return charconvText(value); }
std::string shortestText(float value) { return charconvText(value); }

std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
#else
std::string shortestText(double value) { return portable::shortestText(value); }
std::string shortestText(float value) { return portable::shortestText(value); }
std::optional<double> parseNumber(std::string_view text) { return portable::parseNumber(text); }
#endif

}  // namespace engine
