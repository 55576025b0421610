#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_reader.h"

namespace engine {

// Where assets are found and where the game may write.
class FileUtils {
 public:
  FileUtils();
  // Folders searched in order for asset names; a relative one is kept as the absolute folder it
  // names now.
  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // Returns the full path of an asset name, or an absolute path or a path in the writable
  // directory as given when that file exists; "" when none exists.
  std::string fullPathForFilename(const std::string& name) const;
  // True when the asset reader can open `path` as it is given.
  bool isFileExist(const std::string& path) const { return reader_->exists(path); }
  // Takes the reader every file the game loads is read through (null: the filesystem's). Use
  // Director::setAssetReader, which first waits for the image decodes that use the old one.
  void setAssetReader(std::unique_ptr<AssetReader> reader);
  const AssetReader& assetReader() const { return *reader_; }
  // The writable directory; the path is kept ending with a separator.
  void setWritablePath(std::string path);
  const std::string& writablePath() const { return writablePath_; }
  // Changes whenever the search paths or the writable directory do, so a name resolved before
  // is known to need resolving again.
  unsigned generation() const { return generation_; }
  // True when `path`, once resolved, lies inside `folder` (no "..", no link leading out).
  static bool isInsideFolder(const std::string& path, const std::string& folder);
  // Told the full path of each file the game has written whole (a snapshot), so that a
  // platform whose storage needs saving (a browser's) can save it. One listener; empty for none.
  void setWrittenListener(std::function<void(const std::string& path)> listener) {
    writtenListener_ = std::move(listener);
  }
  void noteWritten(const std::string& path) const {
    if (writtenListener_) writtenListener_(path);
  }

 private:
  std::unique_ptr<AssetReader> reader_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_ = "./";
  unsigned generation_ = 0;
  std::function<void(const std::string&)> writtenListener_;
};

}  // namespace engine
