#include "engine/backend/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef GLIMMORA_TIFF_MESSAGES
#include <tiffio.h>
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/backend/sdl/asset_rwops.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/image_header.h"

namespace engine {
namespace {

// The decoded pixels as an Image: converted only when the decoder gave another layout than
// RGBA (an RGB or palette PNG, a JPEG), then copied once, row by row, into storage that is
// never zero-filled first.
#ifdef GLIMMORA_TIFF_MESSAGES
// libtiff's last complaint on this thread: it tells why a TIFF was refused when SDL_image
// gives no reason, and it never reaches stderr as a line of its own.
thread_local std::string tLastTiffComplaint;

void keepTiffComplaint(const char*, const char* format, va_list arguments) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  tLastTiffComplaint = text;
}
#endif

std::optional<Image> fromSurface(SDL_Surface* loaded, std::string* error) {
  sdl::SurfacePtr source(loaded);
  if (!source) {
    // Some decoders refuse without a word (libtiff on float samples): still a refusal.
    std::string said = IMG_GetError();
#ifdef GLIMMORA_TIFF_MESSAGES
    if (said.empty()) said = tLastTiffComplaint;
#endif
    if (error != nullptr) *error = said.empty() ? "the decoder cannot read this image (it gave no reason)" : said;
    return std::nullopt;
  }
  if (source->format->format != SDL_PIXELFORMAT_ABGR8888) {
    source.reset(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!source) {
      if (error != nullptr) *error = SDL_GetError();
      return std::nullopt;
    }
  }
  Image image;
  image.width = source->w;
  image.height = source->h;
  const std::size_t rowBytes = static_cast<std::size_t>(source->w) * 4;
  image.rgba.reserve(rowBytes * static_cast<std::size_t>(source->h));
  SDL_LockSurface(source.get());
  for (int y = 0; y < source->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch;
    image.rgba.insert(image.rgba.end(), row, row + rowBytes);
  }
  SDL_UnlockSurface(source.get());
  return image;
}

// An SDL stream that appends to a byte vector. IMG_SavePNG writes through stdio and ignores
// the result of closing the file, so a full disk would pass for a saved file; encoding into
// memory and writing the bytes ourselves lets every write error reach the caller.
std::size_t appendBytes(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size * count);
  return count;
}

Sint64 byteCount(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1)->size());
}

Sint64 seekEnd(SDL_RWops* stream, Sint64 offset, int whence) {
  // Only "where am I" is meaningful for an append-only stream.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return byteCount(stream);
  return SDL_SetError("memory PNG stream cannot seek");
}

std::size_t readNothing(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

int freeStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

bool encodePng(const Image& image, std::vector<std::uint8_t>& bytes, std::string* error) {
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                             image.height, 32, image.width * 4,
                                                             SDL_PIXELFORMAT_ABGR8888));
  if (!surface) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = byteCount;
  stream->seek = seekEnd;
  stream->read = readNothing;
  stream->write = appendBytes;
  stream->close = freeStream;
  stream->hidden.unknown.data1 = &bytes;
  // Closes (frees) the stream itself.
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    if (error != nullptr) *error = IMG_GetError();
    return false;
  }
  return true;
}

struct StreamCloser {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamCloser>;

ImageByteReader readerOf(SDL_RWops* stream) {
  return [stream](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
    if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
    if (SDL_RWseek(stream, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    return SDL_RWread(stream, out, 1, count) == count;
  };
}

// Reads the header of the image in `stream`, refuses a format outside `accepted` or a size over
// the limit, and only then decodes, with the decoder of the format the header names: SDL_image's
// own guess could pick another reader (SVG, say) whose size the header never told.
std::optional<Image> decodeRw(StreamPtr stream, std::initializer_list<ImageFormat> accepted,
                                  const char* acceptedNames, std::string* error) {
  if (!stream) {
    if (error != nullptr) *error = SDL_GetError();
    return std::nullopt;
  }
  const std::optional<ImageHeader> header = readImageHeader(readerOf(stream.get()), error);
  if (!header) return std::nullopt;
  if (std::find(accepted.begin(), accepted.end(), header->format) == accepted.end()) {
    if (error != nullptr) *error = std::string("not a ") + acceptedNames + " image";
    return std::nullopt;
  }
  if (std::string refused = checkImageSize(header->width, header->height); !refused.empty()) {
    if (error != nullptr) *error = std::move(refused);
    return std::nullopt;
  }
  if (SDL_RWseek(stream.get(), 0, RW_SEEK_SET) < 0) {
    if (error != nullptr) *error = SDL_GetError();
    return std::nullopt;
  }
  SDL_Surface* decoded = nullptr;
  // An error text left from an earlier call must not stand for this decode's.
  SDL_ClearError();
#ifdef GLIMMORA_TIFF_MESSAGES
  tLastTiffComplaint.clear();
#endif
  switch (header->format) {
    case ImageFormat::Png: decoded = IMG_LoadPNG_RW(stream.get()); break;
    case ImageFormat::Jpeg: decoded = IMG_LoadJPG_RW(stream.get()); break;
    case ImageFormat::Tiff: decoded = IMG_LoadTIF_RW(stream.get()); break;
    case ImageFormat::Unknown: break;
  }
  return fromSurface(decoded, error);
}

}  // namespace

SdlImageCodec::SdlImageCodec() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
#ifdef GLIMMORA_TIFF_MESSAGES
  TIFFSetErrorHandler(keepTiffComplaint);
  // Warnings (an unknown tag, say) leave the image drawable: not worth a line.
  TIFFSetWarningHandler(nullptr);
#endif
}

void SdlImageCodec::releaseThread() { SDL_TLSCleanup(); }

std::optional<Image> SdlImageCodec::decodeStream(AssetStream& asset, std::string* error) {
  return decodeRw(StreamPtr(sdl::rwopsReading(asset)), {ImageFormat::Png, ImageFormat::Jpeg, ImageFormat::Tiff}, "PNG, JPEG or TIFF",
                      error);
}

std::optional<Image> SdlImageCodec::decodeMemory(const std::uint8_t* data, std::size_t size, std::string* error) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    if (error != nullptr) *error = "no image data";
    return std::nullopt;
  }
  return decodeRw(StreamPtr(SDL_RWFromConstMem(data, static_cast<int>(size))),
                      {ImageFormat::Png, ImageFormat::Tiff}, "PNG or TIFF", error);
}

bool SdlImageCodec::encodePngFile(const Image& image, const std::string& path, std::string* error,
                                  FinalLink link) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error != nullptr) *error = "empty image";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  // Encoded whole before the file is touched, then written beside it and renamed over it, so a
  // failure at any step keeps the snapshot saved before.
  return encodePng(image, bytes, error) && writeFileAtomically(path, bytes.data(), bytes.size(), error, link);
}

int SdlImageCodec::encodePngNewFile(const Image& image, const NewFilePaths& paths, std::string* error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error != nullptr) *error = "empty image";
    return -1;
  }
  std::vector<std::uint8_t> bytes;
  if (!encodePng(image, bytes, error)) return -1;
  return writeNewFile(paths, bytes.data(), bytes.size(), error);
}

}  // namespace engine
