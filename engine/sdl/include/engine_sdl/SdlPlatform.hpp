#pragma once
// The SDL2 backend: a real window with a vsync renderer, SDL_ttf text,
// SDL_image pictures, SDL_mixer sounds and mouse, touch and key input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Platform.hpp"

namespace engine_sdl {

struct WindowOptions {
    std::string title = "Lumorra";
    // Window size in screen points; on a high-DPI screen the renderer gets
    // more pixels and draws at that resolution.
    int width = 540;
    int height = 960;
    // Resource paths of draw commands and loadSound are relative to this folder.
    std::filesystem::path assetsRoot = "assets";
    // Font files; relative paths are taken below assetsRoot.
    std::filesystem::path regularFont = "fonts/NotoSans-Regular.ttf";
    std::filesystem::path boldFont = "fonts/NotoSans-Bold.ttf";
    // Bytes the decoded pictures may take together; past it the least
    // recently drawn are released (and decoded again when next drawn).
    std::size_t pictureBudgetBytes = std::size_t{48} << 20;
};

// Opens the window and returns the backend, or nullptr (logged) when no window
// or renderer can be had. Only one SDL platform may live at a time: it owns
// SDL's global state and shuts SDL down when destroyed. A missing sound device
// is no failure: the platform logs it once and stays silent.
//
// Pointer moves are reported only while a button or finger is down; only the
// first finger of a multi-touch gesture is followed.
std::unique_ptr<engine::Platform> createSdlPlatform(const WindowOptions& options);

// The pixels the window's frames painted, in multiples of the window's area:
// the clear, the bars and each command's bounds within its clip, overlaps
// counted as often as they are painted. Zero for a platform of another kind.
struct PaintedArea {
    double lastFrame = 0;
    double total = 0;  // over all frames drawn so far
    std::uint64_t frames = 0;
};
PaintedArea paintedArea(const engine::Platform& platform);

// Pictures the window has asked for and not drawn yet: their decode is
// queued, running, or done and not yet taken in by the next frame (frames
// draw without them meanwhile). Zero for a platform of another kind.
std::size_t picturesDecoding(const engine::Platform& platform);

}  // namespace engine_sdl
