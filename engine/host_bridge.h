#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument of a host call: a Java int or a Java string.
using HostArg = std::variant<int, std::string>;
using HostMethod = std::function<void(const std::vector<HostArg>&)>;

// Static methods of the host, looked up as on the phone by class path, method name and JNI
// signature. All calls are fire-and-forget.
class HostBridge {
 public:
  void registerStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                            HostMethod implementation);
  void clear();
  // Calls the method if one is registered under exactly these names; returns whether it was
  // found. A lookup that finds nothing is skipped silently.
  bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                            const std::vector<HostArg>& args = {});
  // Called with the method name and arguments of each call that was found.
  void setObserver(std::function<void(const std::string&, const std::vector<HostArg>&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  struct Entry {
    std::string classPath;
    std::string method;
    std::string signature;
    HostMethod implementation;
  };
  std::vector<Entry> entries_;
  std::function<void(const std::string&, const std::vector<HostArg>&)> observer_;
};

}  // namespace engine
