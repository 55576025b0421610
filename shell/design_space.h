#pragma once

// Every position is authored for a 1024 x 768 screen and scaled to the visible size by the
// scene's ratios (shell::DesignLayer).
namespace shell {

inline constexpr float kDesignWidth = 1024.0f;
inline constexpr float kDesignHeight = 768.0f;

}  // namespace shell
