/*
 * Finds a folder for pictures by trying sources in order and stopping at the first that yields a
 * path: the user-dirs.dirs file, the environment, then a fixed name under the home folder. The
 * file's text goes line by line through a small parser that hands back a path or nothing, so a
 * malformed line is skipped and the search goes on. Whether the folder exists is not checked here.
 */
#include "app/pictures_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

std::string picturesFolder() {
  const std::string home = environment("HOME");
  if (home.empty()) return fs::temp_directory_path().string();
  const std::string configHome = environment("XDG_CONFIG_HOME");
  const fs::path userDirs = fs::path(configHome.empty() ? home + "/.config" : configHome) / "user-dirs.dirs";
  std::ifstream in(userDirs);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    if (std::optional<std::string> pictures = picturesDirFromUserDirs(text.str(), home)) return *pictures;
  }
  // An unset variable gives an empty path, which is not absolute, so it falls through like a
  // relative one.
  if (const std::string fromEnvironment = environment("XDG_PICTURES_DIR"); fs::path(fromEnvironment).is_absolute())
    return fromEnvironment;
  return (fs::path(home) / "Pictures").string();
}

std::string defaultPhotoFolder() { return (fs::path(picturesFolder()) / "Glimmora").string(); }

}  // namespace app
