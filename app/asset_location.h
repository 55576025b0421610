#pragma once

#include <filesystem>
#include <string>

namespace app {

// The asset folder to use when --assets is not given: the installed folder beside the running
// program (its folder joined with `installedRelative`, "../share/glimmora/assets" for an
// install) when that is a folder, else `buildDir`, the folder the build made, so a program run
// from the build tree finds its assets too. An empty `executable` means it is unknown.
std::string findAssetDir(const std::filesystem::path& executable, const std::filesystem::path& installedRelative,
                         const std::string& buildDir);

// findAssetDir for this program, with the install layout and build folder it was built with.
std::string defaultAssetDir();

}  // namespace app
