// Numbers as text: the charconv reader and writer the desktop uses, and the stream-based one of
// the browser build, give the same answers on the texts the game's files and scripts hold.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// A text and the number it must give; nullopt means that both readers must refuse it.
struct ParseCase {
  const char* text;
  std::optional<double> value;
};

// The whole text has to be the number: a plus sign, a space at either end, trailing letters or a
// hex prefix make it fail. Digits on one side of the point are enough, but an exponent needs
// digits of its own. 1e400 does not fit a double and is refused instead of becoming infinity.
const ParseCase kParseCases[] = {
    {"12", 12.0},
    {"-0.5", -0.5},
    {"0.25", 0.25},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e-3", 1e-3},
    {"2.5E+2", 250.0},
    {"0", 0.0},
    {"-0", -0.0},
    {"3.4028234663852886e+38", 3.4028234663852886e+38},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"1.2.3", std::nullopt},
    {"12px", std::nullopt},
    {"0x10", std::nullopt},
    {"1e400", std::nullopt},
    {"--1", std::nullopt},
};

TEST(NumberText, BothReadersAgreeOnPlainDecimalText) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    for (const auto& parsed : {engine::parseNumber(c.text), engine::portable::parseNumber(c.text)}) {
      ASSERT_EQ(parsed.has_value(), c.value.has_value());
      if (!c.value) continue;
      EXPECT_EQ(*parsed, *c.value);
      // -0.0 == 0.0 is true, so only the sign bit can tell the reading of "-0" from that of "0".
      EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.value));
    }
  }
}

TEST(NumberText, ShortestTextReadsBackToTheSameValueInBothWriters) {
  // The list reaches the largest and the smallest positive double, and holds values such as 0.1
  // and 1/3 that have no exact binary form.
  const double doubles[] = {7.0,
                            0.5,
                            1e30,
                            -2.25,
                            0.1,
                            1.0 / 3.0,
                            123456789.0,
                            1e-7,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
  for (const double value : doubles) {
    for (const std::string& text : {engine::shortestText(value), engine::portable::shortestText(value)}) {
      SCOPED_TRACE(text);
      const std::optional<double> back = engine::portable::parseNumber(text);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, value);
    }
  }
  const float floats[] = {484.0f, 242.5f, 0.1f, 1.0f / 3.0f, 913.8667f, -0.0f};
  for (const float value : floats) {
    for (const std::string& text : {engine::shortestText(value), engine::portable::shortestText(value)}) {
      SCOPED_TRACE(text);
      const std::optional<double> back = engine::portable::parseNumber(text);
      ASSERT_TRUE(back.has_value());
      // The text is only long enough to single out a float. For 0.1f it may be "0.1", which reads
      // back as the double 0.1 and not as the widened float, so the result is narrowed before the
      // comparison.
      EXPECT_EQ(static_cast<float>(*back), value);
    }
  }
}

TEST(NumberText, BothWritersGiveTheFewDigitsAPersonWrites) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{7.0, "7"}, {0.5, "0.5"}, {1e30, "1e+30"}, {-2.25, "-2.25"}, {0.1, "0.1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::shortestText(c.value), c.text);
    EXPECT_EQ(engine::portable::shortestText(c.value), c.text);
  }
  EXPECT_EQ(engine::shortestText(242.5f), "242.5");
  EXPECT_EQ(engine::portable::shortestText(242.5f), "242.5");
}

}  // namespace
