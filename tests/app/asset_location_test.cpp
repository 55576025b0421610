/*
 * Checks how the asset folder is chosen: the one beside the program wins once it exists, otherwise
 * the build's folder is used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/asset_location.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetLocation, AnInstalledProgramUsesTheAssetsBesideItElseTheBuildFolder) {
  const fs::path prefix = fs::path(testing::TempDir()) / "glimmora-asset-location";
  // Assets left by an interrupted run would make the first check find an installation.
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  const fs::path program = prefix / "bin" / "glimmora";
  const fs::path relative = "../share/glimmora/assets";
  const std::string build = "/build/assets";

  EXPECT_EQ(app::findAssetDir(program, relative, build), build) << "nothing installed yet";
  fs::create_directories(prefix / "share" / "glimmora" / "assets");
  // The comparison is textual, so the "bin/.." in the joined path must come back folded away.
  EXPECT_EQ(app::findAssetDir(program, relative, build), (prefix / "share" / "glimmora" / "assets").string());
  EXPECT_EQ(app::findAssetDir({}, relative, build), build) << "program unknown";
  fs::remove_all(prefix);
}

TEST(AssetLocation, TheBuildTreeProgramFindsTheBuildsAssets) {
  EXPECT_EQ(app::defaultAssetDir(), std::string(GLIMMORA_DEFAULT_ASSET_DIR));
}

}  // namespace
