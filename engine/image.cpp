/*
 * Gives the rest of the engine free functions for decoding and encoding images, passing the work
 * to whatever codec the director holds at the time of the call. Each function first looks up the
 * codec and fails early without one, leaving the reason in `error` when the caller gave one. Both
 * decoding paths then send the result through the size check, while encoding has no such check
 * here.
 */
#include "engine/image.h"

#include "engine/director.h"

namespace engine {
namespace {

ImageCodec* codecOrError(std::string* error) {
  // Borrowed, not owned: Director::setImageCodec waits for background decodes before it destroys
  // the old codec.
  ImageCodec* codec = Director::instance().imageCodec();
  if (codec == nullptr && error != nullptr) *error = "no image codec is installed";
  return codec;
}

// The codec refuses oversized images from their headers; this keeps the promise for any codec.
std::optional<Image> withinLimit(std::optional<Image> image, std::string* error) {
  // A failed decode passes through, keeping the error the codec set.
  if (!image) return image;
  if (std::string refused = checkImageSize(image->width, image->height); !refused.empty()) {
    if (error != nullptr) *error = std::move(refused);
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::string checkImageSize(std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return "image has no pixels (" + size + ")";
  // Checking the sides first also keeps the 64-bit product below from overflowing. A 4096 x 4096
  // image takes exactly 64 MiB and is accepted, as only more is refused.
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return "image is " + size + ", over the limit of " + std::to_string(kMaxImageSide) + " x " +
           std::to_string(kMaxImageSide);
  }
  // At 4 bytes a pixel the side limit keeps within the byte limit today; both are checked so that
  // raising one does not lift the other.
  if (width * height * 4 > kMaxImageBytes) {
    return "image of " + size + " takes " + std::to_string(width * height * 4 / (1024 * 1024)) +
           " MiB decoded, over the limit of " + std::to_string(kMaxImageBytes / (1024 * 1024)) + " MiB";
  }
  return {};
}

std::optional<Image> decodeImageFile(const std::string& path, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  if (codec == nullptr) return std::nullopt;
  // `path` goes to the reader as given, without a look through the search paths. The stream must
  // outlive the decode that reads from it.
  const std::unique_ptr<AssetStream> stream = Director::instance().fileUtils().assetReader().open(path, error);
  return stream ? withinLimit(codec->decodeStream(*stream, error), error) : std::nullopt;
}

std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr ? withinLimit(codec->decodeMemory(data, size, error), error) : std::nullopt;
}

bool encodePngFile(const Image& image, const std::string& path, std::string* error, FinalLink link) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr && codec->encodePngFile(image, path, error, link);
}

int encodePngNewFile(const Image& image, const NewFilePaths& paths, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr ? codec->encodePngNewFile(image, paths, error) : -1;
}

}  // namespace engine
