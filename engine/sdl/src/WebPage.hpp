#pragma once
// What the SDL backend does differently inside a web page (Emscripten). The
// page's files live in memory: assets come packed with the page, a level's
// pictures are fetched from beside the page when first needed, and the data
// folder is backed by the browser's IndexedDB. The browser owns the main loop,
// so each frame hands control back to it until the next display refresh.
// Only built for the web.
#ifdef __EMSCRIPTEN__
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine_sdl::web {

// Mounts the data folder on the browser's storage and reads what it holds
// there; returns the folder.
std::filesystem::path mountDataFolder();

// Fetches, all at once, what the page left out of its packed assets among
// `paths` (resource folders, meaning all their files, or single pictures),
// and returns when the files are written below `assetsRoot`. What was fetched
// before, or never left out, costs nothing.
void fetchDeferred(const std::filesystem::path& assetsRoot, std::span<const std::string_view> paths);

// True while the page is still fetching the resource `path` (a sound, named
// with or without its extension), which it does after the first frame.
bool arrivesLater(std::string_view path);

// Returns to the browser until its next display refresh.
void waitForNextFrame();

// Returns to the browser until an input or window event has reached the page
// (and SDL's own handlers have queued it) or `seconds` have passed
// (negative: no time limit). The page does not wake in between.
void waitForInput(double seconds);

}  // namespace engine_sdl::web
#endif
