// Reading an image's format and size from its first bytes, as the decoders would find them.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image_header.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::ImageFormat;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes text(const std::string& s) { return {s.begin(), s.end()}; }
Bytes be16(unsigned v) { return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}; }
Bytes be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
Bytes le16(unsigned v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
Bytes le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
Bytes png(std::uint32_t width, std::uint32_t height) {
  return kPngSignature + be32(13) + text("IHDR") + be32(width) + be32(height) + Bytes{8, 6, 0, 0, 0};
}

// A JPEG segment: marker, length (counting itself), body.
Bytes segment(std::uint8_t marker, const Bytes& body) {
  return Bytes{0xFF, marker} + be16(static_cast<unsigned>(body.size() + 2)) + body;
}
Bytes frame(std::uint8_t marker, unsigned width, unsigned height) {
  return segment(marker, Bytes{8} + be16(height) + be16(width) + Bytes{1, 1, 0x11, 0});
}
const Bytes kSoi = {0xFF, 0xD8};
const Bytes kApp0 = segment(0xE0, text(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));

// A TIFF entry: tag, type (3 SHORT, 4 LONG), count 1, value.
struct Entry {
  unsigned tag;
  unsigned type;
  std::uint32_t value;
};
Bytes tiffLittle(std::initializer_list<Entry> entries, std::uint32_t directoryAt = 8) {
  Bytes out = text("II*") + Bytes{0} + le32(directoryAt);
  out.resize(directoryAt, 0xAB);  // pixels before the directory
  out = out + le16(static_cast<unsigned>(entries.size()));
  for (const Entry& e : entries) {
    out = out + le16(e.tag) + le16(e.type) + le32(1) + (e.type == 3 ? le16(e.value) + le16(0) : le32(e.value));
  }
  return out + le32(0);
}
Bytes tiffBig(std::initializer_list<Entry> entries) {
  Bytes out = text("MM") + Bytes{0, '*'} + be32(8) + be16(static_cast<unsigned>(entries.size()));
  for (const Entry& e : entries) {
    out = out + be16(e.tag) + be16(e.type) + be32(1) + (e.type == 3 ? be16(e.value) + be16(0) : be32(e.value));
  }
  return out + be32(0);
}

struct HeaderCase {
  const char* name;
  Bytes bytes;
  ImageFormat format;
  std::uint32_t width;
  std::uint32_t height;
  const char* error;  // part of the error, or nullptr when the header reads
};

// Names the case in test output.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class ImageHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, ReadsFormatAndSizeOrSaysWhatIsWrong) {
  const HeaderCase& c = GetParam();
  std::string error;
  const auto header = engine::readImageHeader(c.bytes.data(), c.bytes.size(), &error);
  if (c.error != nullptr) {
    EXPECT_FALSE(header.has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(header.has_value()) << error;
  EXPECT_EQ(header->format, c.format);
  EXPECT_EQ(header->width, c.width);
  EXPECT_EQ(header->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageHeaderTest,
    testing::Values(
        HeaderCase{"Png", png(640, 480), ImageFormat::Png, 640, 480, nullptr},
        HeaderCase{"PngOfThirtyThousand", png(30000, 30000), ImageFormat::Png, 30000, 30000, nullptr},
        HeaderCase{"PngLargestNumbers", png(0xFFFFFFFF, 0x80000000), ImageFormat::Png, 0xFFFFFFFF, 0x80000000, nullptr},
        HeaderCase{"PngCutInIhdr", kPngSignature + be32(13) + text("IHDR") + be32(64), ImageFormat::Png, 0, 0,
                   "cut short"},
        HeaderCase{"PngWithoutIhdrFirst", kPngSignature + be32(13) + text("tEXt") + be32(1) + be32(1),
                   ImageFormat::Png, 0, 0, "IHDR"},
        HeaderCase{"JpegBaseline", kSoi + kApp0 + segment(0xDB, Bytes(65, 1)) + frame(0xC0, 1024, 768),
                   ImageFormat::Jpeg, 1024, 768, nullptr},
        // Fill bytes before a marker, a comment, and a progressive frame.
        HeaderCase{"JpegProgressiveAfterFill",
                   kSoi + Bytes{0xFF, 0xFF, 0xFF} + segment(0xFE, text("made by hand")) + frame(0xC2, 5000, 40),
                   ImageFormat::Jpeg, 5000, 40, nullptr},
        // Huffman tables (C4) share the frame markers' range but carry no size.
        HeaderCase{"JpegHuffmanBeforeFrame", kSoi + segment(0xC4, Bytes(20, 0)) + frame(0xC1, 7, 9),
                   ImageFormat::Jpeg, 7, 9, nullptr},
        HeaderCase{"JpegScanBeforeFrame", kSoi + kApp0 + segment(0xDA, Bytes(10, 0)), ImageFormat::Jpeg, 0, 0,
                   "no frame header"},
        HeaderCase{"JpegEndsBeforeFrame", kSoi + kApp0, ImageFormat::Jpeg, 0, 0, "cut short"},
        HeaderCase{"JpegCutInFrame", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8}, ImageFormat::Jpeg, 0, 0, "cut short"},
        HeaderCase{"JpegSegmentLengthUnderTwo", kSoi + Bytes{0xFF, 0xE1, 0, 1}, ImageFormat::Jpeg, 0, 0, "length"},
        HeaderCase{"TiffLittleShortAndLong", tiffLittle({{256, 3, 4096}, {257, 4, 70000}}), ImageFormat::Tiff, 4096,
                   70000, nullptr},
        // Writers may put the directory after the pixels; the size is read from where it is.
        HeaderCase{"TiffDirectoryAfterPixels", tiffLittle({{259, 3, 1}, {256, 4, 8000}, {257, 4, 8000}}, 5000),
                   ImageFormat::Tiff, 8000, 8000, nullptr},
        HeaderCase{"TiffBigEndian", tiffBig({{256, 3, 300}, {257, 3, 200}}), ImageFormat::Tiff, 300, 200, nullptr},
        HeaderCase{"TiffSizeGivenTwiceCountsTheLarger", tiffLittle({{256, 3, 2}, {257, 3, 2}, {256, 4, 9000}}),
                   ImageFormat::Tiff, 9000, 2, nullptr},
        HeaderCase{"TiffWithoutHeight", tiffLittle({{256, 3, 2}}), ImageFormat::Tiff, 0, 0, "no image size"},
        HeaderCase{"TiffSizeAsText", tiffLittle({{256, 2, 2}, {257, 3, 2}}), ImageFormat::Tiff, 0, 0,
                   "not one number"},
        HeaderCase{"TiffDirectoryPastTheEnd", text("II*") + Bytes{0} + le32(1u << 30), ImageFormat::Tiff, 0, 0,
                   "cut short"},
        HeaderCase{"Gif", text("GIF89a") + le16(10) + le16(10), ImageFormat::Unknown, 0, 0, nullptr},
        HeaderCase{"Svg", text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\"/>"), ImageFormat::Unknown,
                   0, 0, nullptr},
        HeaderCase{"Empty", Bytes{}, ImageFormat::Unknown, 0, 0, nullptr},
        HeaderCase{"TwoBytes", Bytes{0xFF, 0xD8}, ImageFormat::Unknown, 0, 0, nullptr}),
    [](const testing::TestParamInfo<HeaderCase>& test) { return test.param.name; });

}  // namespace
