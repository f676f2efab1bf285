#pragma once
#include <string>

namespace engine_sdl {

// Opens a web address in the system's browser; logs "no browser to open <url>"
// when there is none and goes on.
void openUrlInBrowser(const std::string& url);

}  // namespace engine_sdl
