#include "app/pictures_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";

// Unset and empty variables both come back as "", so callers need only one test.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The home folder: $HOME, else the account's own from the password database; "" when neither
// names one.
std::string homeFolder() {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

std::string_view trimmedLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The value of one `XDG_PICTURES_DIR="..."` line, read as xdg-user-dirs writes it: a quoted
// "$HOME/..." or absolute path in which a backslash keeps the next character as it is.
std::optional<std::string> valueOfLine(std::string_view line, const std::string& home) {
  line = trimmedLeft(line);
  if (!line.starts_with(kKey)) return std::nullopt;
  line = trimmedLeft(line.substr(kKey.size()));
  // A longer name such as XDG_PICTURES_DIR_OLD passes the prefix test above but stops here.
  if (!line.starts_with('=')) return std::nullopt;
  line = trimmedLeft(line.substr(1));
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  std::string path;
  if (line.starts_with(kHome)) {
    line.remove_prefix(kHome.size());
    // "$HOME" and "$HOME/Pics" pass; in "$HOMER/Pics" a shell would read another variable, so it
    // is refused.
    if (!line.starts_with('/') && !line.starts_with('"')) return std::nullopt;
    path = home;
  } else if (!line.starts_with('/')) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
    // Skipping the backslash keeps an escaped quote from ending the loop: a\"b becomes a"b. A
    // backslash that ends the line stays.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    path += line[i];
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> picturesDirFromUserDirs(const std::string& text, const std::string& home) {
  std::optional<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (trimmedLeft(line).starts_with('#')) continue;
    // A later line sets it again, as sourcing the file in a shell would.
    if (std::optional<std::string> value = valueOfLine(line, home)) found = std::move(value);
  }
  return found;
}

std::optional<std::string> readSmallRegularFile(const std::string& path, std::size_t limit) {
  // Non-blocking, so that a pipe of that name cannot hold the start; the type is checked on the
  // file opened, not on the name, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= limit) {
    text.emplace();
    char chunk[4096];
    while (text->size() <= limit) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      text->append(chunk, static_cast<std::size_t>(got));
    }
    // A file that grew past the limit while read is no settings file.
    if (text->size() > limit) text.reset();
  }
  ::close(fd);
  return text;
}

std::string picturesFolder() {
  const std::string home = homeFolder();
  if (home.empty()) return {};
  const std::string configHome = environment("XDG_CONFIG_HOME");
  const fs::path userDirs = fs::path(configHome.empty() ? home + "/.config" : configHome) / "user-dirs.dirs";
  if (const std::optional<std::string> text = readSmallRegularFile(userDirs.string(), kMaxUserDirsBytes)) {
    if (std::optional<std::string> pictures = picturesDirFromUserDirs(*text, home)) return *pictures;
  }
  if (const std::string fromEnvironment = environment("XDG_PICTURES_DIR"); fs::path(fromEnvironment).is_absolute())
    return fromEnvironment;
  return (fs::path(home) / "Pictures").string();
}

std::string defaultPhotoFolder() {
  const std::string pictures = picturesFolder();
  // No home at all: the working folder, the player's own choice, rather than a folder every user
  // of the machine shares.
  return (pictures.empty() ? fs::path("Glimmora") : fs::path(pictures) / "Glimmora").string();
}

}  // namespace app
