#include "engine/image.h"

#include "engine/director.h"

namespace engine {
namespace {

ImageCodec* codecOrError(std::string* error) {
  ImageCodec* codec = Director::instance().imageCodec();
  if (codec == nullptr && error != nullptr) *error = "no image codec is installed";
  return codec;
}

}  // namespace

std::optional<Image> decodeImageFile(const std::string& path, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr ? codec->decodeFile(path, error) : std::nullopt;
}

std::optional<Image> decodeImageMemory(const std::uint8_t* data, std::size_t size, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr ? codec->decodeMemory(data, size, error) : std::nullopt;
}

bool encodePngFile(const Image& image, const std::string& path, std::string* error) {
  ImageCodec* codec = codecOrError(error);
  return codec != nullptr && codec->encodePngFile(image, path, error);
}

}  // namespace engine
