// The layout column takes the window's portrait shape, from 9:16 to 9:21;
// what it leaves of other windows is bars, which drawing may still reach
// (backgrounds that bleed), and pointer input comes back through the same
// mapping into reference units.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlTestSupport.hpp"

namespace {

using namespace sdl_test;
using engine::InputEvent;

const Rgba kBar{22, 22, 26};
const Rgba kWhite{255, 255, 255};
const Rgba kRed{255, 0, 0};

class SdlLetterboxTest : public SdlWindowTest {};

TEST_F(SdlLetterboxTest, TheColumnFollowsThePortraitShapeAndBarsTakeTheRest) {
    struct Case {
        int width, height;
        float columnHeight;  // reference units
        // Pixels that must show bars and pixels that must show the column.
        std::vector<std::pair<int, int>> bars, column;
    };
    // 540x1170, a 9:19.5 phone: the column is the whole window, 2340 high.
    // 800x800: wider than 9:16, so the 9:16 column at scale 800/1920, 450 wide from x 175.
    // 1000x400, landscape: the 9:16 column at scale 400/1920, 225 wide from x 387.5.
    // 600x1600: taller than 9:21, the 9:21 column at scale 600/1080, 1400 high from y 100.
    const Case cases[] = {
        {540, 1170, 2340, {}, {{2, 2}, {537, 1167}, {270, 585}}},
        {800, 800, 1920, {{5, 400}, {172, 400}, {628, 400}, {795, 10}}, {{178, 400}, {400, 5}, {622, 795}}},
        {1000, 400, 1920, {{10, 200}, {385, 200}, {615, 200}}, {{390, 200}, {500, 2}, {610, 397}}},
        {600, 1600, 2520, {{300, 10}, {300, 97}, {300, 1503}}, {{300, 103}, {5, 800}, {595, 1497}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_NO_FATAL_FAILURE(open(c.width, c.height));
        platform->drawFrame({});
        const engine::ScreenShape shape = platform->screenShape();
        EXPECT_NEAR(shape.height, c.columnHeight, 0.5f);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto shot = drawAndShoot({plate({0, 0, 1080, shape.height}, {1, 1, 1, 1})}, "letterbox-" + name);
        ASSERT_EQ(shot->width(), c.width);
        ASSERT_EQ(shot->height(), c.height);
        for (auto [x, y] : c.bars)
            EXPECT_TRUE(near(shot->at(x, y), kBar, 2)) << x << "," << y << " " << describe(shot->at(x, y));
        for (auto [x, y] : c.column)
            EXPECT_TRUE(near(shot->at(x, y), kWhite, 2)) << x << "," << y << " " << describe(shot->at(x, y));
        // The whole window, in the same units: a plate over it paints the bars too.
        shot = drawAndShoot({plate(shape.window, {1, 0, 0, 1})}, "bleed-" + name);
        for (auto [x, y] : c.bars)
            EXPECT_TRUE(near(shot->at(x, y), kRed, 2)) << x << "," << y << " " << describe(shot->at(x, y));
        platform.reset();
    }
}

// The window the platform opened; only one exists at a time.
SDL_Window* openWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

TEST_F(SdlLetterboxTest, ResizingTheWindowMovesTheBars) {
    ASSERT_NO_FATAL_FAILURE(open());
    platform->drawFrame({});
    SDL_Window* window = openWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 800, 800);
    std::vector<InputEvent> events;
    for (int i = 0; i < 50; ++i) {
        platform->pollEvents(events);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w == 800 && h == 800) break;
        SDL_Delay(10);
    }
    auto shot = drawAndShoot({plate({0, 0, 1080, platform->screenShape().height}, {1, 1, 1, 1})}, "resized");
    ASSERT_EQ(shot->width(), 800);
    ASSERT_EQ(shot->height(), 800);
    EXPECT_TRUE(near(shot->at(60, 400), kBar, 2)) << describe(shot->at(60, 400));
    EXPECT_TRUE(near(shot->at(400, 400), kWhite, 2)) << describe(shot->at(400, 400));
}

class SdlInputTest : public SdlWindowTest {
protected:
    std::vector<InputEvent> push(std::vector<SDL_Event> events) {
        std::vector<InputEvent> out;
        platform->pollEvents(out);  // drop what the window system sent on opening
        out.clear();
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        platform->pollEvents(out);
        return out;
    }

    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event wheel(float notches, int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.direction = direction;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    }
    static SDL_Event key(SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        e.key.repeat = repeat;
        return e;
    }
};

void expectPointer(const InputEvent& event, InputEvent::Kind kind, float x, float y) {
    // One window pixel of the 800x800 window is 1920/800 = 2.4 reference units.
    EXPECT_EQ(event.kind, kind);
    EXPECT_NEAR(event.x, x, 3.5f);
    EXPECT_NEAR(event.y, y, 3.5f);
}

TEST_F(SdlInputTest, MouseMapsThroughTheLetterboxAndMovesOnlyWhilePressed) {
    ASSERT_NO_FATAL_FAILURE(open(800, 800));
    auto events = push({
        mouseMotion(300, 300),  // hovering: nothing
        mouseButton(SDL_MOUSEBUTTONDOWN, 400, 400),
        mouseMotion(175, 0),
        mouseButton(SDL_MOUSEBUTTONUP, 624, 799),
        mouseMotion(500, 500),
    });
    ASSERT_EQ(events.size(), 3u);
    // The 9:16 column, 450 pixels wide from x 175.
    expectPointer(events[0], InputEvent::Kind::PointerDown, 540, 960);
    expectPointer(events[1], InputEvent::Kind::PointerMove, 0, 0);
    expectPointer(events[2], InputEvent::Kind::PointerUp, 1080, 1920);
}

TEST_F(SdlInputTest, FingersMapToReferenceUnitsAndTheirMouseEchoesAreDropped) {
    ASSERT_NO_FATAL_FAILURE(open(800, 800));
    auto events = push({
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
        finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),                          // a second finger is not followed
        finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
        finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        mouseMotion(400, 400, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERUP, 8, 0.8f, 0.8f),
        finger(SDL_FINGERUP, 7, 0.5f, 0.75f),
        mouseButton(SDL_MOUSEBUTTONUP, 400, 600, SDL_TOUCH_MOUSEID),
    });
    ASSERT_EQ(events.size(), 3u);
    expectPointer(events[0], InputEvent::Kind::PointerDown, 540, 480);
    expectPointer(events[1], InputEvent::Kind::PointerMove, 540, 960);
    expectPointer(events[2], InputEvent::Kind::PointerUp, 540, 1440);
}

TEST_F(SdlInputTest, TheWheelScrollsWhereThePointerIsByNotchesOrByTheTrackpadsFinerSteps) {
    ASSERT_NO_FATAL_FAILURE(open(800, 800));
    auto events = push({
        wheel(-1, 400, 400),                             // a notch toward the user: down the list
        wheel(2, 175, 0),                                // two notches away: up the list
        wheel(-0.25f, 400, 400),                         // a trackpad's quarter step
        wheel(-0.5f, 400, 400, SDL_MOUSEWHEEL_FLIPPED),  // "natural" scrolling arrives flipped
        wheel(0, 400, 400),                              // sideways only: nothing
    });
    ASSERT_EQ(events.size(), 4u);
    expectPointer(events[0], InputEvent::Kind::Wheel, 540, 960);
    expectPointer(events[1], InputEvent::Kind::Wheel, 0, 0);
    const float notch = events[0].scroll;
    EXPECT_GT(notch, 60.0f) << "a notch moves a list a good part of a row";
    EXPECT_FLOAT_EQ(events[1].scroll, -2 * notch);
    EXPECT_FLOAT_EQ(events[2].scroll, 0.25f * notch);
    EXPECT_FLOAT_EQ(events[3].scroll, -0.5f * notch);
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyBothArriveAsKey27AndCloseAsQuit) {
    ASSERT_NO_FATAL_FAILURE(open());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto events = push({key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_ESCAPE, true),
                        key(SDL_SCANCODE_A), quit});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[0].key, 27);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[1].key, 27);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Quit);
}

}  // namespace
