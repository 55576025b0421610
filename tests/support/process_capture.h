#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Helpers for tests that look at the process as a person at the terminal would: its
// environment and what reaches its standard output and error.
namespace testing_support {

// Sets (or, with a null value, unsets) an environment variable for the scope and puts the old
// value back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// What `work` writes to file descriptor `fd` (1 stdout, 2 stderr), at the file level, so the
// libraries' own writes are caught too.
template <class Work>
std::string outputOf(int fd, Work work) {
  std::fflush(fd == 1 ? stdout : stderr);
  std::FILE* capture = std::tmpfile();
  const int saved = dup(fd);
  dup2(fileno(capture), fd);
  work();
  std::fflush(fd == 1 ? stdout : stderr);
  dup2(saved, fd);
  close(saved);
  std::rewind(capture);
  std::string text;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, capture) != nullptr) text += buffer;
  std::fclose(capture);
  return text;
}

// `text` split into lines, without their line breaks.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_support
