#include "engine/asset_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// A regular file held open by its descriptor; reads at an offset leave no shared position, so
// the stream can be read while another thread reads another stream of the same file.
class FileAssetStream : public AssetStream {
 public:
  FileAssetStream(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~FileAssetStream() override { ::close(fd_); }
  FileAssetStream(const FileAssetStream&) = delete;
  FileAssetStream& operator=(const FileAssetStream&) = delete;

  std::uint64_t size() const override { return size_; }

  std::size_t readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count && offset + done < size_) {
      const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

}  // namespace

bool FileAssetReader::exists(const std::string& path) const {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::unique_ptr<AssetStream> FileAssetReader::open(const std::string& path, std::string* error) const {
  // Without waiting: a pipe under the file's name would otherwise block the open until a writer
  // came. The check that follows refuses it (and a device or folder) before any read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) *error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    if (error != nullptr) *error = path + " is not a regular file";
    return nullptr;
  }
  // A disk that fails to give the first byte says so here, as an error of its own, rather than
  // as a file that looks like nothing it should be.
  std::uint8_t first = 0;
  ssize_t got = -1;
  do {
    got = ::pread(fd, &first, 1, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int readErrno = errno;
    ::close(fd);
    if (error != nullptr) *error = "cannot read " + path + ": " + std::strerror(readErrno);
    return nullptr;
  }
  return std::make_unique<FileAssetStream>(fd, static_cast<std::uint64_t>(info.st_size));
}

std::optional<std::vector<std::uint8_t>> readWholeStream(AssetStream& stream, std::uint64_t maxBytes,
                                                         std::string* error) {
  const std::uint64_t size = stream.size();
  if (size > maxBytes) {
    if (error != nullptr) *error = "file is too large (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (stream.readAt(0, bytes.data(), bytes.size()) != bytes.size()) {
    if (error != nullptr) *error = "cannot read: the file ended before its " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
