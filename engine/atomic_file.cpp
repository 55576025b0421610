#include "engine/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSavePrefix = ".glimmora-save-";
constexpr const char* kSaveSuffix = ".tmp";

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

bool failBecause(std::string* error, const char* why) {
  if (error != nullptr) *error = why;
  return false;
}

// Creates a new, empty file beside `target` with a name no one else uses; -1 and errno when it
// cannot. The mode is what a plain fopen would give, so the saved file reads like any other.
int createTemporaryBeside(const fs::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Short and hidden: a long target name cannot push it past the name limit.
    const std::string unique = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    name = (folder / (kSavePrefix + unique + kSaveSuffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes the bytes to a new file beside `target`, flushed to the disk and closed, each step
// checked; with `keepMode`, the new file takes that mode. On failure nothing is left behind.
bool writeTemporaryBeside(const fs::path& target, const std::uint8_t* data, std::size_t size,
                          const struct stat* keepMode, std::string& temporary, std::string* error) {
  const int fd = createTemporaryBeside(target, temporary);
  if (fd < 0) return failWith(error, "cannot create a file", errno);
  const char* step = nullptr;
  int stepErrno = 0;
  const auto failed = [&](const char* what) {
    step = what;
    stepErrno = errno;
  };
  if (keepMode != nullptr && ::fchmod(fd, keepMode->st_mode & 07777) != 0) {
    failed("cannot keep the file's permissions");
  } else if (!writeAll(fd, data, size)) {
    failed("cannot write");
  } else if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    // A file system that cannot sync (EINVAL, ENOTSUP) has taken the bytes all the same.
    failed("cannot flush to disk");
  }
  // The close is checked even after a failure: it may hold the first report of a full disk.
  if (::close(fd) != 0 && step == nullptr) failed("cannot write");
  if (step != nullptr) {
    ::unlink(temporary.c_str());
    return failWith(error, step, stepErrno);
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error,
                         FinalLink link) {
  fs::path target = path;
  struct stat info {};
  // Looked at without following a link, and nothing at `path` is ever opened: the bytes reach it
  // by a rename, which replaces the name itself, whatever stands there by then.
  bool exists = ::lstat(path.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) {
    if (link == FinalLink::Refuse) return failBecause(error, "it is a symbolic link, which is not followed");
    // Renaming over a link would replace the link; replace the file it leads to instead. A link
    // that leads nowhere is replaced by the file.
    std::error_code missing;
    const fs::path resolved = fs::canonical(target, missing);
    exists = !missing && ::stat(resolved.c_str(), &info) == 0;
    if (exists) target = resolved;
  }
  if (exists) {
    if (S_ISDIR(info.st_mode)) return failWith(error, "cannot write", EISDIR);
    if (!S_ISREG(info.st_mode)) return failBecause(error, "it is not a regular file (a pipe or a device)");
    // A file its owner made read-only stays as it is, as it would for a plain write.
    if (::access(target.c_str(), W_OK) != 0) return failWith(error, "cannot open", errno);
  }

  std::string temporary;
  if (!writeTemporaryBeside(target, data, size, exists ? &info : nullptr, temporary, error)) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(temporary.c_str());
    return failWith(error, "cannot replace the file", renameErrno);
  }
  return true;
}

int nameWithoutReplacing(const std::string& from, const std::string& to, NoReplaceWay way) {
  switch (way) {
    case NoReplaceWay::Rename:
#ifdef RENAME_NOREPLACE
      return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#else
      return ENOSYS;
#endif
    case NoReplaceWay::Link:
      // The link fails on any name that exists, and a link is never followed by it.
      if (::link(from.c_str(), to.c_str()) != 0) return errno;
      ::unlink(from.c_str());
      return 0;
    case NoReplaceWay::Claim: {
      // The exclusive create is the one step that decides who has the name; the rename then only
      // replaces our own empty claim.
      const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0) return errno;
      ::close(fd);
      if (::rename(from.c_str(), to.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(to.c_str());
        return renameErrno;
      }
      return 0;
    }
  }
  return EINVAL;
}

int writeNewFile(const NewFilePaths& paths, const std::uint8_t* data, std::size_t size, std::string* error) {
  const std::string first = paths(0);
  if (first.empty()) {
    failBecause(error, "no file name to save under");
    return -1;
  }
  std::string temporary;
  if (!writeTemporaryBeside(first, data, size, nullptr, temporary, error)) return -1;
  // The first way that works on this file system is kept for the rest of the names.
  NoReplaceWay way = NoReplaceWay::Rename;
  std::string path = first;
  for (int attempt = 0; !path.empty();) {
    const int result = nameWithoutReplacing(temporary, path, way);
    if (result == 0) return attempt;
    if (result == EEXIST) {
      path = paths(++attempt);
      continue;
    }
    const bool notHere = result == ENOSYS || result == EINVAL || result == EPERM || result == EOPNOTSUPP ||
                         result == EXDEV || result == EMLINK;
    if (notHere && way != NoReplaceWay::Claim) {
      way = way == NoReplaceWay::Rename ? NoReplaceWay::Link : NoReplaceWay::Claim;
      continue;
    }
    ::unlink(temporary.c_str());
    failWith(error, "cannot give the file its name", result);
    return -1;
  }
  ::unlink(temporary.c_str());
  failBecause(error, "every name it may take is taken");
  return -1;
}

namespace {

// The pid in the name of a file writeFileAtomically made, or 0 for any other name.
pid_t saveFileOwner(const std::string& name) {
  const std::string_view prefix = kSavePrefix;
  const std::string_view suffix = kSaveSuffix;
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
  const std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
  pid_t pid = 0;
  const auto [dash, status] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
  if (status != std::errc() || pid <= 0 || dash == middle.data() + middle.size() || *dash != '-') return 0;
  unsigned long counter = 0;
  const char* end = middle.data() + middle.size();
  const auto [stop, counterStatus] = std::from_chars(dash + 1, end, counter);
  return counterStatus == std::errc() && stop == end ? pid : 0;
}

// A process we may not signal is alive all the same.
bool processIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

int removeAbandonedSaveFiles(const std::string& folder) {
  int removed = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const pid_t owner = saveFileOwner(entry.path().filename().string());
    if (owner == 0 || owner == ::getpid() || !processIsGone(owner)) continue;
    // Only the plain files this game makes; a link or anything else of that name is someone's own.
    std::error_code kindError;
    if (!entry.is_symlink(kindError) && entry.is_regular_file(kindError) && ::unlink(entry.path().c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace engine
