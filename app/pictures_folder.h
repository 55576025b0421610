#pragma once

#include <optional>
#include <string>

// Where the player looks for pictures: the folder xdg-user-dirs names, so photos land beside
// the player's other pictures rather than in a hidden data folder.
namespace app {

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, $HOME expanded with `home` and any
// trailing slash dropped; nothing when the file does not set it or sets it to something that is
// neither "$HOME/..." nor an absolute path (which xdg-user-dirs ignores too).
std::optional<std::string> picturesDirFromUserDirs(const std::string& text, const std::string& home);

// The player's Pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), else from the environment, else ~/Pictures. Without a home folder,
// the system's temporary folder.
std::string picturesFolder();

// Where photos are saved unless --writable-dir says otherwise: Glimmora in the Pictures folder.
std::string defaultPhotoFolder();

}  // namespace app
