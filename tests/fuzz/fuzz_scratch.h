#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// The scratch folder of a fuzz target: made once per process in TMPDIR (tools/fuzz.sh points it
// at memory) and removed at exit. Each input is written there as a file.
namespace fuzz {

// Makes the folder. With `filesFrom`, the name of an environment variable, copies into it the
// regular files of the folder that variable names, if it is set (images that inputs may name).
void makeScratch(const char* filesFrom = nullptr);
const std::filesystem::path& scratch();
// Writes `size` bytes at `data` to `name` in the scratch folder, replacing what was there, and
// returns its path. Aborts when it cannot: a target that silently reads stale files finds nothing.
std::filesystem::path writeInput(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
