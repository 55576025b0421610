/*
 * Keeps a flat list of callbacks keyed by class path, method name and signature together; a call
 * scans it for an exact match and runs the callback before returning.
 */
#include "engine/host_bridge.h"

#include <algorithm>

namespace engine {

void HostBridge::registerStaticMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, HostMethod implementation) {
  // Registering the same three names again replaces the earlier entry, so a lookup has at most one
  // match; a different signature is an overload with its own entry.
  std::erase_if(entries_, [&](const Entry& entry) {
    return entry.classPath == classPath && entry.method == method && entry.signature == signature;
  });
  entries_.push_back({classPath, method, signature, std::move(implementation)});
}

void HostBridge::clear() { entries_.clear(); }

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::vector<HostArg>& args) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.classPath == classPath && entry.method == method && entry.signature == signature;
  });
  if (it == entries_.end()) return false;
  // Copy: the method may register or clear methods.
  const HostMethod implementation = it->implementation;
  if (observer_) observer_(method, args);
  // An entry holding an empty function does nothing here, yet the observer has heard of it and the
  // call counts as found.
  if (implementation) implementation(args);
  return true;
}

}  // namespace engine
