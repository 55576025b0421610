#include "app/startup_checks.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "manifest.txt";
constexpr const char* kBuildHint = "build the game first (see README) or name the folder with --assets DIR";

[[maybe_unused]] bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string checkAssetFolder(const std::string& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) {
    return "the asset folder \"" + folder + "\" does not exist; " + kBuildHint;
  }
  if (error) return "cannot read the asset folder \"" + folder + "\" (" + error.message() + "); " + kBuildHint;
  if (!fs::is_directory(status)) return "the asset folder \"" + folder + "\" is not a folder; " + kBuildHint;
  if (!fs::is_regular_file(fs::path(folder) / kManifest, error)) {
    return "the asset folder \"" + folder + "\" has no " + kManifest + ", so it is not a built asset folder; " +
           kBuildHint;
  }
  return {};
}

std::string prepareWritableFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    const std::string why = error ? error.message() : std::string("it is not a folder");
    return "cannot create the writable folder \"" + folder + "\" (" + why + "); snapshots cannot be saved";
  }
  // Only a real write shows it: permissions, a read-only disk and quotas all have their say. The
  // probe is a new file of a name no one has (whatever stands at the old name, a pipe, a link or
  // a folder, is never opened), removed at once.
  std::string probe = (fs::path(folder) / ".glimmora-write-test-XXXXXX").string();
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  bool written = false;
  if (fd >= 0) {
    written = ::write(fd, "ok", 2) == 2;
    written = ::close(fd) == 0 && written;
    ::unlink(probe.c_str());
  }
  if (!written) return "cannot write in the writable folder \"" + folder + "\"; snapshots cannot be saved";
  // A run killed in the middle of saving a snapshot leaves its half-written file here.
  if (const int removed = engine::removeAbandonedSaveFiles(folder); removed > 0) {
    engine::logDebug("main", "removed %d unfinished snapshot %s of runs that were stopped", removed,
                     removed == 1 ? "file" : "files");
  }
  return {};
}

std::string missingDisplay() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  // Someone who names SDL's video driver knows which one they want (tests use the dummy one).
  if (isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return {};
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#else
  return {};
#endif
}

}  // namespace app
