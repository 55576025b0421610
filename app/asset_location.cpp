/*
 * Picks the asset folder by testing whether the installed one exists beside the executable, and
 * falls back to the build's folder without testing that.
 */
#include "app/asset_location.h"

#include <system_error>

namespace app {

std::string findAssetDir(const std::filesystem::path& executable, const std::filesystem::path& installedRelative,
                         const std::string& buildDir) {
  if (!executable.empty()) {
    // "/usr/bin/glimmora" with "../share/glimmora/assets" gives "/usr/share/glimmora/assets".
    const std::filesystem::path installed = (executable.parent_path() / installedRelative).lexically_normal();
    std::error_code error;
    // The error_code overload returns false on failure instead of throwing.
    if (std::filesystem::is_directory(installed, error)) return installed.string();
  }
  return buildDir;
}

std::string defaultAssetDir() {
  // Linux names the running program's file here, whatever the working folder or PATH.
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return findAssetDir(error ? std::filesystem::path{} : executable, GLIMMORA_INSTALLED_ASSET_DIR,
                      GLIMMORA_DEFAULT_ASSET_DIR);
}

}  // namespace app
