#pragma once

#include <string>
#include <vector>

namespace engine {

// Where assets are found and where the game may write.
class FileUtils {
 public:
  // Folders searched in order for asset names.
  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // Returns the full path of an asset name, or an absolute path or a path in the writable
  // directory as given when that file exists; "" when none exists.
  std::string fullPathForFilename(const std::string& name) const;
  static bool isFileExist(const std::string& path);
  // The writable directory; the path is kept ending with a separator.
  void setWritablePath(std::string path);
  const std::string& writablePath() const { return writablePath_; }
  // True when `path`, once resolved, lies inside `folder` (no "..", no link leading out).
  static bool isInsideFolder(const std::string& path, const std::string& folder);

 private:
  std::vector<std::string> searchPaths_;
  std::string writablePath_ = "./";
};

}  // namespace engine
