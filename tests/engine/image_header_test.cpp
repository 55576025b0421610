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

// Takes the left side by value and appends to that copy, so long chains of pieces can be built
// without changing the shared constants.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Copies by the string's length, so zero bytes inside it are kept.
Bytes text(const std::string& s) { return {s.begin(), s.end()}; }
// The casts keep the low 8 bits of each part, so 1024 (0x0400) becomes 04 00 and anything above 16
// bits is dropped.
Bytes be16(unsigned v) { return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}; }
// The upper half goes first: a length of 13 becomes 00 00 00 0D.
Bytes be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
Bytes le16(unsigned v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
// The lower half goes first, and le16 puts the lower byte first within each half, so 256 becomes
// 00 01 00 00.
Bytes le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// A PNG chunk: length, type, data, CRC (which the header check does not read).
Bytes chunk(const char* type, const Bytes& data) {
  // The length counts the data alone, not the type or the CRC, so a chunk takes 12 bytes more than
  // its data.
  return be32(static_cast<std::uint32_t>(data.size())) + text(type) + data + be32(0);
}
// The signature and the IHDR chunk: what every PNG starts with.
Bytes pngStart(std::uint32_t width, std::uint32_t height) {
  // The data is 4 + 4 + 5 = 13 bytes and the chunk 25, so with the 8-byte signature this start is
  // 33 bytes long.
  return kPngSignature + chunk("IHDR", be32(width) + be32(height) + Bytes{8, 6, 0, 0, 0});
}
Bytes png(std::uint32_t width, std::uint32_t height) {
  // The IDAT bytes are filler, not a compressed picture. That is enough here because the header
  // reader walks over chunks by their lengths and does not decode pixels.
  return pngStart(width, height) + chunk("IDAT", Bytes(20, 0x78)) + chunk("IEND", {});
}
// A chunk header promising `length` bytes, and what follows it.
Bytes chunkHeader(std::uint32_t length, const char* type, const Bytes& after = {}) {
  // Unlike chunk(), this does not tie the length to the bytes that follow and adds no CRC, so a
  // case can promise more than it delivers.
  return be32(length) + text(type) + after;
}

// A JPEG segment: marker, length (counting itself), body.
Bytes segment(std::uint8_t marker, const Bytes& body) {
  // The length covers its own two bytes but not the marker, hence the + 2: a body of 14 bytes is
  // written with length 16.
  return Bytes{0xFF, marker} + be16(static_cast<unsigned>(body.size() + 2)) + body;
}
Bytes frame(std::uint8_t marker, unsigned width, unsigned height) {
  // Height comes before width in a JPEG frame, the reverse of the parameters. The body is 1 + 2 +
  // 2 + 4 = 9 bytes, giving a length of 11.
  return segment(marker, Bytes{8} + be16(height) + be16(width) + Bytes{1, 1, 0x11, 0});
}
const Bytes kSoi = {0xFF, 0xD8};
// The explicit 14 is needed because the text contains zero bytes; without it the string would end
// after "JFIF".
const Bytes kApp0 = segment(0xE0, text(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));

// Empty tEXt chunks, `count` of them.
Bytes manyChunks(std::uint32_t count) {
  Bytes out;
  const Bytes one = chunk("tEXt", {});
  for (std::uint32_t i = 0; i < count; ++i) out.insert(out.end(), one.begin(), one.end());
  return out;
}
// A progressive 64 x 48 JPEG of `scans` scans, each with entropy-coded bytes holding a stuffed
// 0xFF and a restart marker, which do not end a scan.
Bytes progressiveJpeg(int scans) {
  Bytes out = kSoi + frame(0xC2, 64, 48) + segment(0xC4, Bytes(20, 0));
  for (int i = 0; i < scans; ++i) {
    out = out + segment(0xDA, Bytes{1, 1, 0x00, 0, 63, 0}) + Bytes{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56};
  }
  return out + Bytes{0xFF, 0xD9};
}

// A TIFF entry: tag, type (3 SHORT, 4 LONG), count 1, value.
struct Entry {
  unsigned tag;
  unsigned type;
  std::uint32_t value;
};
Bytes tiffLittle(std::initializer_list<Entry> entries, std::uint32_t directoryAt = 8) {
  Bytes out = text("II*") + Bytes{0} + le32(directoryAt);
  // directoryAt must be at least 8, or this would cut into the header just written. At 8 it adds
  // nothing; at 5000 it adds 4992 bytes.
  out.resize(directoryAt, 0xAB);  // pixels before the directory
  out = out + le16(static_cast<unsigned>(entries.size()));
  for (const Entry& e : entries) {
    // Each entry is 2 + 2 + 4 + 4 = 12 bytes. A SHORT fills the first half of the value field and
    // is padded to keep that size.
    out = out + le16(e.tag) + le16(e.type) + le32(1) + (e.type == 3 ? le16(e.value) + le16(0) : le32(e.value));
  }
  // A zero offset to the next directory ends the list.
  return out + le32(0);
}
Bytes tiffBig(std::initializer_list<Entry> entries) {
  Bytes out = text("MM") + Bytes{0, '*'} + be32(8) + be16(static_cast<unsigned>(entries.size()));
  for (const Entry& e : entries) {
    // The padding follows the SHORT in this byte order too: 300 is stored as 01 2C 00 00. Read as
    // one 32-bit number that would be 19660800, so the reader has to respect the entry's type.
    out = out + be16(e.tag) + be16(e.type) + be32(1) + (e.type == 3 ? be16(e.value) + be16(0) : be32(e.value));
  }
  return out + be32(0);
}

// In a row with an error, the format and size are not compared. Data of an unknown format is not
// an error: such rows expect a header with ImageFormat::Unknown and size 0 x 0.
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
  // In the "Empty" row the size is 0 and data() may be null, so the reader has to look at the size
  // before touching a byte.
  const auto header = engine::readImageHeader(c.bytes.data(), c.bytes.size(), &error);
  if (c.error != nullptr) {
    EXPECT_FALSE(header.has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Leaves before the checks below, which need a header to look into.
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
        // A game image's first 33 bytes and a chunk claiming a gigabyte: 41 bytes that kept
        // the decoder busy for good.
        HeaderCase{"PngTextChunkOfAGigabyte", pngStart(1024, 768) + chunkHeader(1u << 30, "tEXt"), ImageFormat::Png,
                   0, 0, "its tEXt chunk of 1073741824 bytes runs past the end of the data"},
        HeaderCase{"PngBackgroundChunkPastTheEnd", pngStart(8, 8) + chunkHeader(6, "bKGD", Bytes{0, 0, 0}),
                   ImageFormat::Png, 0, 0, "its bKGD chunk of 6 bytes runs past the end"},
        HeaderCase{"PngChunkWithoutItsCrc", pngStart(8, 8) + chunkHeader(2, "IDAT", Bytes{1, 2}) + Bytes{0, 0, 0},
                   ImageFormat::Png, 0, 0, "IDAT chunk of 2 bytes runs past the end"},
        HeaderCase{"PngIhdrWithoutItsCrc", kPngSignature + chunkHeader(13, "IHDR", be32(8) + be32(8) + Bytes(5, 0)),
                   ImageFormat::Png, 0, 0, "IHDR chunk of 13 bytes runs past the end"},
        HeaderCase{"PngChunkLengthOverThirtyOneBits", pngStart(8, 8) + chunkHeader(0x80000000u, "IDAT"),
                   ImageFormat::Png, 0, 0, "over 2^31 - 1"},
        HeaderCase{"PngWithoutIend", pngStart(8, 8) + chunk("IDAT", Bytes(30, 1)), ImageFormat::Png, 0, 0,
                   "cut short before its IEND chunk"},
        HeaderCase{"PngCutInAChunkHeader", pngStart(8, 8) + chunk("IDAT", Bytes(3, 1)) + Bytes{0, 0, 0, 0, 'I', 'E'},
                   ImageFormat::Png, 0, 0, "cut short before its IEND chunk"},
        HeaderCase{"PngUnprintableChunkType", pngStart(8, 8) + be32(99) + Bytes{0, 0xFF, 'a', '\n'},
                   ImageFormat::Png, 0, 0, "a chunk whose type is not four letters"},
        // Zeros after the header read as empty chunks of type 0000, 12 bytes each: two
        // gigabytes of them took a minute and a half to refuse.
        HeaderCase{"PngOfZerosAfterItsHeader", pngStart(8, 8) + Bytes(12 * 100, 0), ImageFormat::Png, 0, 0,
                   "a chunk whose type is not four letters"},
        HeaderCase{"PngOverTheChunkLimit", pngStart(8, 8) + manyChunks(engine::kMaxPngChunks + 1) + chunk("IEND", {}),
                   ImageFormat::Png, 0, 0, "over 100000 chunks"},
        // Past IEND the decoder reads nothing more, and neither does the check.
        HeaderCase{"PngWithBytesAfterIend", png(5, 6) + chunkHeader(1u << 30, "tEXt"), ImageFormat::Png, 5, 6,
                   nullptr},
        HeaderCase{"PngOfManyChunks",
                   pngStart(3, 4) + chunk("tEXt", text("Title") + Bytes{0} + text("car")) + chunk("bKGD", Bytes(6, 0)) +
                       chunk("IDAT", Bytes(9, 2)) + chunk("IDAT", {}) + chunk("IEND", {}),
                   ImageFormat::Png, 3, 4, nullptr},
        HeaderCase{"JpegBaseline", kSoi + kApp0 + segment(0xDB, Bytes(65, 1)) + frame(0xC0, 1024, 768),
                   ImageFormat::Jpeg, 1024, 768, nullptr},
        // Fill bytes before a marker, a comment, and a progressive frame.
        HeaderCase{"JpegProgressiveAfterFill",
                   kSoi + Bytes{0xFF, 0xFF, 0xFF} + segment(0xFE, text("made by hand")) + frame(0xC2, 5000, 40),
                   ImageFormat::Jpeg, 5000, 40, nullptr},
        // Huffman tables (C4) share the frame markers' range but carry no size.
        HeaderCase{"JpegHuffmanBeforeFrame", kSoi + segment(0xC4, Bytes(20, 0)) + frame(0xC1, 7, 9),
                   ImageFormat::Jpeg, 7, 9, nullptr},
        HeaderCase{"JpegProgressiveOfManyScans", progressiveJpeg(engine::kMaxJpegScans + 1), ImageFormat::Jpeg, 0, 0,
                   "over 100 scans"},
        HeaderCase{"JpegProgressiveAtTheScanLimit", progressiveJpeg(engine::kMaxJpegScans), ImageFormat::Jpeg, 64, 48,
                   nullptr},
        HeaderCase{"JpegInCmyk",
                   kSoi + segment(0xC0, Bytes{8} + be16(10) + be16(20) +
                                            Bytes{4, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0, 4, 0x11, 0}),
                   ImageFormat::Jpeg, 0, 0, "CMYK"},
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
