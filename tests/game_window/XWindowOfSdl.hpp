#pragma once
// The X window behind SDL's window, for tools that act on it as the X server
// sees it (xdotool). Kept apart from the tests: the X headers' macros clash
// with gtest's names.

namespace game_window_test {

// The X window id of the first SDL window opened on X11, or 0.
unsigned long xWindowOfSdl();

}  // namespace game_window_test
