// A frame whose pictures and texts are already cached must not touch the
// heap. Global operator new is replaced for this binary to count calls made
// while a frame is drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"

namespace {
// Replaces the global allocation operators with ones over malloc and free that count calls only
// while a flag is raised. The test builds its whole command list first, draws it 30 times
// uncounted, then raises the flag and draws the same list 30 times more, expecting a count of
// zero. Flag and counter are shared by all threads, so an operator new on another thread during
// those frames counts too, while direct malloc calls do not.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// A size of 0 becomes 1, since malloc(0) may return null and operator new must not.
void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The exception has to stop here: leaving a noexcept function would end the process.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace sdl_test;
using engine::DrawCommand;

class SdlSteadyFrameTest : public SdlWindowTest {};

TEST_F(SdlSteadyFrameTest, ASteadyFrameAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    assets.writePicture("pictures/level_1/photo.png", 32, 32, {200, 50, 50}, {50, 50, 200});
    const std::string photo = "pictures/level_1/photo";
    std::vector<std::string> labels;
    for (int i = 0; i < 24; ++i) labels.push_back("Тайл номер " + std::to_string(i));  // longer than a short string

    std::vector<DrawCommand> commands;
    commands.push_back(plate({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.2f, 1}));
    commands.push_back(clip({40, 200, 1000, 1500}));
    for (int i = 0; i < 24; ++i) {
        engine::Rect cell{40.0f + static_cast<float>(i % 4) * 250, 200.0f + static_cast<float>(i / 4) * 250, 230, 230};
        DrawCommand tile = plate(cell, {0.9f, 0.8f, 0.3f, 1}, 30);
        tile.borderWidth = 6;
        tile.borderColor = {0.3f, 0.2f, 0.1f, 1};
        tile.rotationDegrees = static_cast<float>(i % 3) * 5;
        commands.push_back(tile);
        DrawCommand image = picture({cell.x + 20, cell.y + 20, 190, 120}, &photo);
        image.cornerRadius = 20;
        commands.push_back(image);
        commands.push_back(
            text({cell.x, cell.y + 150, cell.w, 70}, &labels[static_cast<std::size_t>(i)], 40, {0, 0, 0, 1}));
    }
    commands.push_back(unclip());

    // Warm up: caches fill, and drivers compile what they need for this frame.
    for (int i = 0; i < 30; ++i) platform->drawFrame(commands);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 30; ++i) platform->drawFrame(commands);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

// A label whose text changes every frame (a countdown, an answer being
// typed) is fitted and rendered anew each time; the caches hold the new
// texts in places kept for them, so the frames still allocate nothing.
TEST_F(SdlSteadyFrameTest, ALabelShowingNewTextsAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::vector<std::string> counts;  // made before anything is counted
    for (int i = 0; i < 60; ++i) counts.push_back("noch " + std::to_string(100 + i) + " Sekunden übrig");
    std::string shown;
    shown.reserve(64);
    std::vector<DrawCommand> commands;
    commands.push_back(plate({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.2f, 1}));
    // Small enough that the sixty of them (and their rims) leave room in the
    // atlas: this is about the caches, not about the atlas starting over.
    DrawCommand label = text({40, 800, 1000, 120}, &shown, 32, {1, 1, 1, 1});
    label.outlineWidth = 3;
    label.outlineColor = {0, 0, 0, 1};
    commands.push_back(label);

    // The first half fills the caches' tables and the drivers' state.
    for (int i = 0; i < 30; ++i) {
        shown = counts[static_cast<std::size_t>(i)];
        platform->drawFrame(commands);
    }
    allocations = 0;
    counting = true;
    for (int i = 30; i < 60; ++i) {
        shown = counts[static_cast<std::size_t>(i)];
        platform->drawFrame(commands);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
