#pragma once

#include "engine/image.h"

namespace engine {

// PNG and JPEG decoding and PNG writing through SDL2_image; needs no SDL subsystem started.
class SdlImageCodec : public ImageCodec {
 public:
  std::optional<Image> decodeFile(const std::string& path, std::string* error) override;
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size, std::string* error) override;
  bool encodePngFile(const Image& image, const std::string& path, std::string* error) override;
};

}  // namespace engine
