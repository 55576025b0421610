#pragma once

// The leak checker of an address-sanitized build, as GCC (__SANITIZE_ADDRESS__) and clang
// (__has_feature) each tell of one; without one the pause below does nothing.
#if defined(__SANITIZE_ADDRESS__)
#define GLIMMORA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMORA_LEAK_CHECKER 1
#endif
#endif

#if defined(GLIMMORA_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// While it lives, what this thread allocates is not reported as leaked: for a library (a GPU
// driver) that keeps its blocks until the process ends, not ours to report.
class LeakCheckPause {
 public:
  LeakCheckPause() {
#if defined(GLIMMORA_LEAK_CHECKER)
    __lsan_disable();
#endif
  }
  ~LeakCheckPause() {
#if defined(GLIMMORA_LEAK_CHECKER)
    __lsan_enable();
#endif
  }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace testing_support
