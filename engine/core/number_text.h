#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as decimal text, alike on every standard library and in every locale: the shortest
// text that reads back to the same value, and a strict reader of whole decimal numbers.
namespace engine {

// "7", "0.5", "1e+30": the fewest digits that read back to exactly `value`.
std::string shortestText(double value);
std::string shortestText(float value);
// The number `text` holds, when all of it is one ("12", "-0.5", "1e-3"); nothing otherwise
// (empty text, spaces, a leading '+', trailing characters).
std::optional<double> parseNumber(std::string_view text);

// The same, built on the C++ streams of the classic locale, for standard libraries without the
// floating-point <charconv> (libc++ before 17, as in emscripten); the functions above use it
// there. Plain decimal text only: "inf", "nan" and hexadecimal are not numbers here.
namespace portable {
std::string shortestText(double value);
std::string shortestText(float value);
std::optional<double> parseNumber(std::string_view text);
}  // namespace portable

}  // namespace engine
