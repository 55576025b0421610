#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One file opened for reading: its size is known when it opens and any range of it can be read.
// Several streams may be open at once, each on its own thread.
class AssetStream {
 public:
  virtual ~AssetStream() = default;
  // The number of bytes in the file.
  virtual std::uint64_t size() const = 0;
  // Copies up to `count` bytes from `offset` into `out`; returns how many it copied (fewer at the
  // end of the file, 0 past it or when the file cannot be read).
  virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) = 0;
};

// The one way the game reads the files it loads (images, sounds, particle descriptions) and the
// files it wrote itself (snapshots). The default reads the filesystem; a platform whose assets
// live elsewhere (inside an application package) installs its own with Director::setAssetReader,
// and still reads the writable folder's files, which are on the filesystem, e.g. by passing
// those paths on to a FileAssetReader. Called from the image decoding threads too: both calls
// must be safe to make from several threads at once.
class AssetReader {
 public:
  virtual ~AssetReader() = default;
  // True when `path` names a file that open() would open.
  virtual bool exists(const std::string& path) const = 0;
  // Opens `path`; null, with `error` (if given) set to why, when it cannot.
  virtual std::unique_ptr<AssetStream> open(const std::string& path, std::string* error) const = 0;
};

// Reads regular files of the filesystem only: a pipe, device or folder under a file's name is
// refused at once (opened without waiting), as reading one could block or never end.
class FileAssetReader : public AssetReader {
 public:
  bool exists(const std::string& path) const override;
  std::unique_ptr<AssetStream> open(const std::string& path, std::string* error) const override;
};

// Reads all of `stream`; nothing, with `error` (if given) set, when it is over `maxBytes` (checked
// before anything is read) or ends before its size.
std::optional<std::vector<std::uint8_t>> readWholeStream(AssetStream& stream, std::uint64_t maxBytes,
                                                         std::string* error);

}  // namespace engine
