#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What a save does with a symbolic link at its final name: the player's own paths may lead
// through one to the file they mean; a name from a shared script must not lead anywhere else.
enum class FinalLink { Follow, Refuse };

// Writes `size` bytes to `path` so that a failure never costs the file that was there: the bytes
// go to a new file in the same folder, which is flushed to the disk and closed, each step
// checked, and only then renamed over `path`. On failure returns false, sets `error` (if given)
// to the step and its reason, removes the new file and leaves an existing `path` untouched.
// A `path` that exists and is not a regular file (a pipe, a device, a folder) is refused at
// once, as a write into it could wait for good. A link at `path` is followed, and the file it
// leads to is the one replaced, unless `link` is Refuse: then it is refused.
bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error,
                         FinalLink link = FinalLink::Follow);

// The file names a save may take, tried in order: the path of attempt 0, 1, 2 and so on, all in
// one folder; an empty path means there is no name left to try.
using NewFilePaths = std::function<std::string(int attempt)>;

// Writes `size` bytes as a new file that never replaces anything: written, flushed and closed
// beside the names as writeFileAtomically does, then given the first name of `paths` at which
// nothing stands (no file, folder, link or pipe), in one step that fails rather than replace one
// another program put there meanwhile. Returns the attempt whose name it took, or -1 with `error`
// set (if given) and nothing left behind.
int writeNewFile(const NewFilePaths& paths, const std::uint8_t* data, std::size_t size, std::string* error);

// The ways writeNewFile gives the new file its name without replacing one: a no-replace rename
// where the system has it, else a hard link and an unlink where the file system has those, else
// an exclusive create that claims the name and a rename onto the claim. Each returns 0 on
// success, EEXIST when the name is taken, or another errno when the way does not work here.
enum class NoReplaceWay { Rename, Link, Claim };
int nameWithoutReplacing(const std::string& from, const std::string& to, NoReplaceWay way);

// The names of the new files writeFileAtomically makes: ".glimmora-save-<pid>-<n>.tmp".
// A process killed in the middle of a save leaves one behind; this removes those in `folder`
// whose process is gone (never another running game's) and returns how many it removed.
int removeAbandonedSaveFiles(const std::string& folder);

}  // namespace engine
