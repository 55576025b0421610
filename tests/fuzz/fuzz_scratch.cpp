/*
 * Keeps one temporary folder per process for fuzz inputs, held in a static path that is empty
 * until makeScratch fills it. makeScratch therefore has to run before writeInput, whose files
 * would otherwise land in the current directory.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

fs::path& folder() {
  static fs::path path;
  return path;
}

void removeScratch() {
  // Taking an error code keeps a failed removal from throwing while the process exits.
  std::error_code ignored;
  if (!folder().empty()) fs::remove_all(folder(), ignored);
}

}  // namespace

void makeScratch(const char* filesFrom) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/glimmora-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern needs a writable buffer.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folder() = pattern;
  // Registered after folder() has built its static path, so at exit the removal runs before that
  // path is destroyed.
  std::atexit(removeScratch);
  const char* from = filesFrom != nullptr ? std::getenv(filesFrom) : nullptr;
  if (from == nullptr || *from == '\0') return;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder() / entry.path().filename(), error);
  }
}

const fs::path& scratch() { return folder(); }

fs::path writeInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const fs::path file = folder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the last bytes, so the check below also catches a write that fails this late.
  out.close();
  if (!out) std::abort();
  return file;
}

}  // namespace fuzz
