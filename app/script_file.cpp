#include "app/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace app {
namespace {

// Reads from `fd` until its end or until `limit` bytes are in; false on a read error.
bool readUpTo(int fd, std::size_t limit, std::string& text) {
  char buffer[64 * 1024];
  while (text.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> loadScriptFile(const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::vector<ScriptEvent>> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot read script " + path + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail("cannot read script " + path + ": it is a folder");
  }
  std::string text;
  // One byte past the limit tells a script of exactly the limit from one that goes on.
  const bool read = readUpTo(fd, kMaxScriptBytes + 1, text);
  const int readErrno = errno;
  ::close(fd);
  if (!read) return fail("cannot read script " + path + ": " + std::strerror(readErrno));
  std::string why;
  std::optional<std::vector<ScriptEvent>> events = parseScript(text, &why);
  if (!events) return fail(path + ": " + why);
  return events;
}

}  // namespace app
