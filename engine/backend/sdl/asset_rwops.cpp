#include "engine/backend/sdl/asset_rwops.h"

#include <cstdint>
#include <utility>

namespace engine::sdl {
namespace {

// What the SDL stream keeps: the asset stream, whether it owns it, and where the next read starts.
struct Source {
  AssetStream* stream;
  std::unique_ptr<AssetStream> owned;
  Sint64 position = 0;
};

Source& sourceOf(SDL_RWops* rw) { return *static_cast<Source*>(rw->hidden.unknown.data1); }

Sint64 sizeOf(SDL_RWops* rw) { return static_cast<Sint64>(sourceOf(rw).stream->size()); }

Sint64 seekTo(SDL_RWops* rw, Sint64 offset, int whence) {
  Source& source = sourceOf(rw);
  Sint64 base = 0;
  switch (whence) {
    case RW_SEEK_SET:
      base = 0;
      break;
    case RW_SEEK_CUR:
      base = source.position;
      break;
    case RW_SEEK_END:
      base = static_cast<Sint64>(source.stream->size());
      break;
    default:
      return SDL_SetError("unknown seek origin %d", whence);
  }
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return SDL_SetError("seek out of range");
  source.position = base + offset;
  return source.position;
}

std::size_t readInto(SDL_RWops* rw, void* out, std::size_t size, std::size_t count) {
  Source& source = sourceOf(rw);
  if (size == 0 || count == 0) return 0;
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  const std::size_t got =
      source.stream->readAt(static_cast<std::uint64_t>(source.position), static_cast<std::uint8_t*>(out), size * count);
  // SDL counts whole objects; a part of one at the end is read but not counted, as stdio does.
  source.position += static_cast<Sint64>(got);
  return got / size;
}

std::size_t writeNothing(SDL_RWops*, const void*, std::size_t, std::size_t) {
  SDL_SetError("an asset is read-only");
  return 0;
}

int closeSource(SDL_RWops* rw) {
  // Taken back from SDL's untyped slot, where make() left it.
  const std::unique_ptr<Source> source(static_cast<Source*>(rw->hidden.unknown.data1));
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* make(std::unique_ptr<Source> source) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->size = sizeOf;
  rw->seek = seekTo;
  rw->read = readInto;
  rw->write = writeNothing;
  rw->close = closeSource;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = source.release();
  return rw;
}

}  // namespace

SDL_RWops* rwopsReading(AssetStream& stream) { return make(std::make_unique<Source>(Source{&stream, nullptr})); }

SDL_RWops* rwopsOwning(std::unique_ptr<AssetStream> stream) {
  AssetStream* raw = stream.get();
  return make(std::make_unique<Source>(Source{raw, std::move(stream)}));
}

}  // namespace engine::sdl
