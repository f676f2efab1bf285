#pragma once
#include <filesystem>

namespace engine_sdl {

// The platform's per-user private folder for this app (created if missing);
// empty when the platform cannot provide one.
std::filesystem::path platformDataFolder();

}  // namespace engine_sdl
