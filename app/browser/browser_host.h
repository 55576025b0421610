#pragma once

// The host's calls in a browser: no ads (one console line each), the menu's exit only logs (a
// page cannot close itself), and a shared photo goes to the Web Share API as a PNG file where
// the browser has it, else it downloads, each only past the page's grown-ups' gate.
namespace app {

void registerBrowserHost();

}  // namespace app
