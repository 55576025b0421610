#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Where the player looks for pictures: the folder xdg-user-dirs names, so photos land beside
// the player's other pictures rather than in a hidden data folder.
namespace app {

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, $HOME expanded with `home` and any
// trailing slash dropped; nothing when the file does not set it or sets it to something that is
// neither "$HOME/..." nor an absolute path (which xdg-user-dirs ignores too).
std::optional<std::string> picturesDirFromUserDirs(const std::string& text, const std::string& home);

// Most a user-dirs.dirs file may hold; the real ones are under a kilobyte.
inline constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// The text of the regular file at `path` (a link to one is followed) when it holds at most
// `limit` bytes; nothing for a pipe, a device, a folder, a larger or unreadable file. Never
// waits on the file.
std::optional<std::string> readSmallRegularFile(const std::string& path, std::size_t limit);

// The player's Pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), else from the environment, else ~/Pictures. The home folder is
// $HOME, else the account's own; "" when there is none. Never throws.
std::string picturesFolder();

// Where photos are saved unless --writable-dir says otherwise: Glimmora in the Pictures folder,
// or in the working folder when there is no home folder.
std::string defaultPhotoFolder();

}  // namespace app
