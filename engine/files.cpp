#include "engine/files.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

FileUtils::FileUtils() : reader_(std::make_unique<FileAssetReader>()) {}

void FileUtils::setAssetReader(std::unique_ptr<AssetReader> reader) {
  reader_ = reader ? std::move(reader) : std::make_unique<FileAssetReader>();
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  // Kept absolute: a full path found through a relative folder, handed on and resolved again
  // (a particle file's texture), would otherwise be joined to the folder a second time.
  for (std::string& path : paths) {
    std::error_code error;
    if (path.empty()) continue;
    const fs::path absolute = fs::absolute(path, error);
    if (!error) path = absolute.lexically_normal().string();
  }
  searchPaths_ = std::move(paths);
  ++generation_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  const fs::path given(name);
  if (given.is_absolute()) return isFileExist(name) ? name : std::string{};
  // A path in the writable directory (a snapshot) names a file, not an asset, also when the
  // directory is relative: it is found where it was written, from the working directory.
  if (name.starts_with(writablePath_)) return isFileExist(name) ? name : std::string{};
  for (const std::string& folder : searchPaths_) {
    const fs::path candidate = fs::path(folder) / given;
    if (isFileExist(candidate.string())) return candidate.string();
  }
  return {};
}

void FileUtils::setWritablePath(std::string path) {
  if (path.empty()) path = ".";
  if (path.back() != '/') path += '/';
  writablePath_ = std::move(path);
  ++generation_;
}

bool FileUtils::isInsideFolder(const std::string& path, const std::string& folder) {
  std::error_code error;
  const fs::path resolvedFolder = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) return false;
  const fs::path resolvedPath = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) return false;
  auto folderIt = resolvedFolder.begin();
  auto pathIt = resolvedPath.begin();
  for (; folderIt != resolvedFolder.end(); ++folderIt, ++pathIt) {
    if (folderIt->empty()) continue;  // trailing separator
    if (pathIt == resolvedPath.end() || *pathIt != *folderIt) return false;
  }
  return pathIt != resolvedPath.end();
}

}  // namespace engine
