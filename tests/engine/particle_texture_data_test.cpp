// Base64 and inflate: the two steps that turn a description's textureImageData into image bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/base64.h"
#include "engine/core/inflate.h"

namespace {

// Checks the base64 decoder against a table of good and bad texts and one long encoding built
// here, then feeds the inflater streams that zlib packs during the test, so the expected output is
// known byte for byte. The packed data comes from sample or a run of zeros; the tests inflate it
// whole, cut it short, damage it or lower the output limit. Results are optionals: a refusal must
// be empty, and where the error string is checked it must carry a reason.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Base64Case {
  const char* name;
  const char* text;
  bool ok;
  const char* decoded;  // when ok
};

// Names the case in test output.
void PrintTo(const Base64Case& c, std::ostream* out) { *out << c.name; }

class ParticleBase64Test : public testing::TestWithParam<Base64Case> {};

TEST_P(ParticleBase64Test, DecodesOrRefuses) {
  const Base64Case& c = GetParam();
  std::string error;
  const auto result = engine::decodeBase64(c.text, &error);
  if (c.ok) {
    ASSERT_TRUE(result.has_value()) << error;
    // An empty text is a success holding no bytes, so the Empty row passes only with a present,
    // empty vector.
    EXPECT_EQ(*result, bytes(c.decoded));
  } else {
    EXPECT_FALSE(result.has_value());
    EXPECT_FALSE(error.empty());
  }
}

// HighBits uses the end of the alphabet: / is 63, + is 62 and 8 is 60, giving the bits 111111
// 111110 111100, of which the first sixteen are FF EF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleBase64Test,
    testing::Values(Base64Case{"Empty", "", true, ""}, Base64Case{"WholeGroup", "Q2Fy", true, "Car"},
                    Base64Case{"TwoPads", "V2FzaA==", true, "Wash"}, Base64Case{"OnePad", "Umluc2U=", true, "Rinse"},
                    Base64Case{"PaddingLeftOff", "Umluc2U", true, "Rinse"},
                    Base64Case{"WrappedLines", "R2xp\n bW1v\r\n\tcmE=\n", true, "Glimmora"},
                    Base64Case{"HighBits", "/+8=", true, "\xff\xef"},
                    Base64Case{"HalfPadded", "U29hcA=", false, ""}, Base64Case{"StrayCharacter", "Q2F*", false, ""},
                    Base64Case{"UrlAlphabet", "-_8=", false, ""}, Base64Case{"LoneDigit", "Q2FyQ", false, ""},
                    Base64Case{"DataAfterPadding", "QQ==QQ==", false, ""}, Base64Case{"PaddingFirst", "=QQQ", false, ""},
                    Base64Case{"TooMuchPadding", "QQ===", false, ""}, Base64Case{"NonAscii", "Q2Fy\xc3\xa9", false, ""}),
    [](const testing::TestParamInfo<Base64Case>& test) { return test.param.name; });

TEST(ParticleBase64, CarriesEveryByteValue) {
  // Every value through every position of a group.
  std::vector<std::uint8_t> all(256 * 3);
  // Since 7 is odd, each run of 256 entries holds every byte value once; adding i / 256 shifts the
  // next run by one so that the runs differ.
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  // 768 bytes make 256 full groups, so i + 2 stays in range and no padding is needed. The first
  // group 0, 7, 14 is 0x00070E, whose digits 0, 0, 28 and 14 spell AAcO.
  for (std::size_t i = 0; i < all.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{all[i]} << 16) | (std::uint32_t{all[i + 1]} << 8) | all[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) encoded += kAlphabet[(group >> shift) & 63];
  }
  const auto decoded = engine::decodeBase64(encoded, nullptr);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, all);
}

// Compresses with zlib itself, in the zlib or the gzip wrapper.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data, bool gzip) {
  z_stream stream{};
  // A window of 15 bits gives the zlib wrapper, and adding 16 asks for gzip's header and trailer
  // instead.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Spare bytes must go: with them left on, a cut in RefusesEveryCutOfAStream could still contain
  // the complete stream.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::vector<std::uint8_t> sample(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  // A fixed seed and wrapping 32-bit arithmetic give the same bytes on each run; the upper bits
  // are used because the low bits of such a generator repeat quickly.
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : data) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>((state >> 16) % 7);  // compressible, not trivial
  }
  return data;
}

TEST(ParticleInflate, ReadsZlibAndGzipAcrossManyChunks) {
  const std::vector<std::uint8_t> data = sample(300 * 1024);
  for (bool gzip : {false, true}) {
    const std::vector<std::uint8_t> packed = compress(data, gzip);
    std::string error;
    const auto result = engine::inflateData(packed.data(), packed.size(), data.size(), &error);
    ASSERT_TRUE(result.has_value()) << (gzip ? "gzip: " : "zlib: ") << error;
    EXPECT_EQ(*result, data);
  }
}

TEST(ParticleInflate, RefusesOutputPastTheLimitWithoutHoldingIt) {
  const std::vector<std::uint8_t> zeros(4 * 1024 * 1024);
  const std::vector<std::uint8_t> packed = compress(zeros, false);
  std::string error;
  EXPECT_FALSE(engine::inflateData(packed.data(), packed.size(), zeros.size() - 1, &error).has_value());
  EXPECT_NE(error.find("limit"), std::string::npos) << error;
  // Exactly at the limit is fine.
  EXPECT_TRUE(engine::inflateData(packed.data(), packed.size(), zeros.size(), nullptr).has_value());
}

TEST(ParticleInflate, RefusesEveryCutOfAStream) {
  const std::vector<std::uint8_t> data = sample(2000);
  for (bool gzip : {false, true}) {
    const std::vector<std::uint8_t> packed = compress(data, gzip);
    // Any prefix short of the whole stream (the gzip trailer included) is cut short or corrupt.
    for (std::size_t length = 1; length < packed.size(); ++length) {
      // Declared inside the loop so that a message from a shorter cut cannot satisfy the check for
      // this one.
      std::string error;
      EXPECT_FALSE(engine::inflateData(packed.data(), length, data.size(), &error).has_value())
          << (gzip ? "gzip" : "zlib") << " cut at " << length;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ParticleInflate, RefusesDataThatIsNotCompressed) {
  const std::vector<std::uint8_t> png = bytes("\x89PNG\r\n\x1a\n not compressed");
  std::string error;
  EXPECT_FALSE(engine::inflateData(png.data(), png.size(), 1024, &error).has_value());
  EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
  EXPECT_FALSE(engine::inflateData(nullptr, 0, 1024, &error).has_value());
}

TEST(ParticleInflate, RefusesACorruptedBody) {
  const std::vector<std::uint8_t> data = sample(5000);
  std::vector<std::uint8_t> packed = compress(data, false);
  // Flip bits inside the deflate body; the Adler checksum or the block structure must catch it.
  packed[packed.size() / 2] ^= 0x5A;
  // The limit is twice the real size, so a damaged stream that unpacks a little longer is not
  // refused merely for its length.
  EXPECT_FALSE(engine::inflateData(packed.data(), packed.size(), data.size() * 2, nullptr).has_value());
}

}  // namespace
