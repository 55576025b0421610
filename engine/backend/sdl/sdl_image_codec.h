#pragma once

#include "engine/image.h"

namespace engine {

// PNG, JPEG and TIFF files, PNG and TIFF in memory, decoded through SDL2_image once their headers
// are within the size limit; PNG writing
// that never leaves a damaged file. Needs no SDL subsystem started. Decodes may run on several
// threads at once.
class SdlImageCodec : public ImageCodec {
 public:
  // Readies SDL_image's decoders here, once, rather than lazily inside the first decodes of
  // threads that may run side by side.
  SdlImageCodec();
  std::optional<Image> decodeStream(AssetStream& stream, std::string* error) override;
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size, std::string* error) override;
  bool encodePngFile(const Image& image, const std::string& path, std::string* error, FinalLink link) override;
  int encodePngNewFile(const Image& image, const NewFilePaths& paths, std::string* error) override;
  // SDL keeps each thread's last error in storage that only its own threads free.
  void releaseThread() override;
};

}  // namespace engine
