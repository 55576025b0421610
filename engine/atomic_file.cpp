#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool failWith(std::string* error, const char* step, int errorNumber) {
  if (error != nullptr) *error = std::string(step) + ": " + std::strerror(errorNumber);
  return false;
}

// Writes everything to `fd`, across short writes and interrupted calls.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The old way, for targets that are not files: open, write, close.
bool writeInPlace(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return failWith(error, "cannot open", errno);
  if (!writeAll(fd, data, size)) {
    const int writeErrno = errno;
    ::close(fd);
    return failWith(error, "cannot write", writeErrno);
  }
  if (::close(fd) != 0) return failWith(error, "cannot write", errno);
  return true;
}

// Creates a new, empty file beside `target` with a name no one else uses; -1 and errno when it
// cannot. The mode is what a plain fopen would give, so the saved file reads like any other.
int createTemporaryBeside(const fs::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Short and hidden: a long target name cannot push it past the name limit.
    const std::string unique = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    name = (folder / (".glimmora-save-" + unique + ".tmp")).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
  fs::path target = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return failWith(error, "cannot write", EISDIR);
    if (!S_ISREG(info.st_mode)) return writeInPlace(path, data, size, error);
    // A file its owner made read-only stays as it is, as it would for a plain write.
    if (::access(path.c_str(), W_OK) != 0) return failWith(error, "cannot open", errno);
    // Renaming over a link would replace the link; replace the file it leads to instead.
    std::error_code ignored;
    if (fs::is_symlink(target, ignored)) target = fs::canonical(target, ignored);
  }

  std::string temporary;
  const int fd = createTemporaryBeside(target, temporary);
  if (fd < 0) return failWith(error, "cannot create a file", errno);
  const char* step = nullptr;
  int stepErrno = 0;
  const auto failed = [&](const char* what) {
    step = what;
    stepErrno = errno;
  };
  if (exists && ::fchmod(fd, info.st_mode & 07777) != 0) {
    failed("cannot keep the file's permissions");
  } else if (!writeAll(fd, data, size)) {
    failed("cannot write");
  } else if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    // A file system that cannot sync (EINVAL, ENOTSUP) has taken the bytes all the same.
    failed("cannot flush to disk");
  }
  // The close is checked even after a failure: it may hold the first report of a full disk.
  if (::close(fd) != 0 && step == nullptr) failed("cannot write");
  if (step == nullptr && ::rename(temporary.c_str(), target.c_str()) != 0) failed("cannot replace the file");
  if (step != nullptr) {
    ::unlink(temporary.c_str());
    return failWith(error, step, stepErrno);
  }
  return true;
}

}  // namespace engine
