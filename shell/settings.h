#pragma once

// Settings of the build (CMake cache variables): where the host's Java methods live, and the
// store page that a shared snapshot links to.
namespace shell {

inline constexpr const char* kHostBridgeClass = GLIMMORA_HOST_BRIDGE_CLASS;
inline constexpr const char* kHostActivityClass = GLIMMORA_HOST_ACTIVITY_CLASS;
inline constexpr const char* kStorePageLink = GLIMMORA_STORE_PAGE_LINK;

}  // namespace shell
