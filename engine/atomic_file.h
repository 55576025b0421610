#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Writes `size` bytes to `path` so that a failure never costs the file that was there: the bytes
// go to a new file in the same folder, which is flushed to the disk and closed, each step
// checked, and only then renamed over `path`. On failure returns false, sets `error` (if given)
// to the step and its reason, removes the new file and leaves an existing `path` untouched.
// A `path` that names a device or pipe (not a regular file) is written in place, as it has no
// contents to keep; a link is followed, and the file it leads to is the one replaced.
bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error);

}  // namespace engine
