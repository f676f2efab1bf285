# The SDL backend's figures: frame cost of the 80-tile board list in a real
# window, and the minimal SDL2 program the game's start-up is measured
# against (see lib/startup.sh). Both need a display: run them under Xvfb.
add_executable(sdl_frame ${CMAKE_CURRENT_LIST_DIR}/sdl_frame.cpp)
target_link_libraries(sdl_frame PRIVATE engine_sdl PkgConfig::SDL2)
target_compile_definitions(sdl_frame PRIVATE LUMORRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
lumorra_warnings(sdl_frame)

add_executable(sdl_minimal ${CMAKE_CURRENT_LIST_DIR}/sdl_minimal.cpp)
target_link_libraries(sdl_minimal PRIVATE PkgConfig::SDL2)
target_compile_definitions(sdl_minimal PRIVATE LUMORRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
lumorra_warnings(sdl_minimal)

# Frame cost while tapping on the game's 20-word board in a real window.
add_executable(tap_frames ${CMAKE_CURRENT_LIST_DIR}/tap_frames.cpp)
target_link_libraries(tap_frames PRIVATE game engine_sdl)
target_compile_definitions(tap_frames PRIVATE LUMORRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
lumorra_warnings(tap_frames)

# A still screen of the game (or a house ad over the board) paced as the game paces it.
add_executable(still_frames ${CMAKE_CURRENT_LIST_DIR}/still_frames.cpp)
target_link_libraries(still_frames PRIVATE game engine_sdl)
target_compile_definitions(still_frames PRIVATE LUMORRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
lumorra_warnings(still_frames)
