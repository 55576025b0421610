// libFuzzer target: any bytes, decoded as the game decodes an image file (PNG, JPEG or TIFF) and
// as it decodes a particle file's embedded image (PNG or TIFF), through the game's codec with
// its size limits. Beyond crashes, sanitizer reports, hangs and runaway memory, a fault is:
//   - an image returned past the size limit, or with pixels that do not fill its size;
//   - the same PNG or TIFF bytes decoding differently as a file and as embedded data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_image_codec.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/image_header.h"
#include "engine/scene/particle_description.h"
#include "fuzz_scratch.h"

namespace {

void checkWhole(const std::optional<engine::Image>& image) {
  if (!image) return;
  if (!engine::checkImageSize(image->width, image->height).empty()) std::abort();
  if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogEcho(false);
  engine::Director::instance().setImageCodec(std::make_unique<engine::SdlImageCodec>());
  fuzz::makeScratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = fuzz::writeInput("image", data, size).string();
  const std::optional<engine::Image> fromFile = engine::decodeImageFile(file, nullptr);
  checkWhole(fromFile);
  // Embedded images are capped once inflated; past that cap the loader never decodes them.
  if (size > engine::kMaxEmbeddedTextureBytes) return 0;
  const std::optional<engine::Image> embedded = engine::decodeImageMemory(data, size, nullptr);
  checkWhole(embedded);
  const std::optional<engine::ImageHeader> header = engine::readImageHeader(data, size, nullptr);
  const bool both =
      header && (header->format == engine::ImageFormat::Png || header->format == engine::ImageFormat::Tiff);
  if (both) {
    if (fromFile.has_value() != embedded.has_value()) std::abort();
    if (fromFile && (fromFile->width != embedded->width || fromFile->height != embedded->height ||
                     fromFile->rgba != embedded->rgba)) {
      std::abort();
    }
  }
  return 0;
}
