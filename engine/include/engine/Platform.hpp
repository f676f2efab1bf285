#pragma once
// The contract between the engine core and its backends (SDL2 window, headless).
// The core lays out the scene tree and turns what is shown into a flat list of
// draw commands in reference units; a backend draws that list, turns its input
// into pointer and key events in reference units, plays sounds and opens
// web addresses. The core never includes a platform header.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Layout space: a portrait phone screen of 1080 x 1920 reference units, origin
// top left, y down. Backends scale it to the window with letterboxing.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
// The layout keeps the reference width and takes the screen's height: any
// portrait shape from 9:16 to 9:21. Wider screens (3:4 tablets, landscape
// windows) show the 9:16 column, pillarboxed, so everything laid out for a
// phone fits as it does there; taller ones the 9:21 column.
inline constexpr float kMinReferenceHeight = kReferenceHeight;
inline constexpr float kMaxReferenceHeight = 2520.0f;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Plate,     // a filled rectangle, optionally rounded, optionally with a border
        Picture,   // an image resource stretched (or fitted) into rect, tinted by color
        Text,      // UTF-8 text laid out inside rect
        PushClip,  // later commands are clipped to rect (intersected with any outer clip)
        PopClip,
    };
    Kind kind = Kind::Plate;
    Rect rect;                  // reference units, before rotation
    float rotationDegrees = 0;  // about the centre of rect
    Color color;                // fill, tint or text colour, alpha included
    float cornerRadius = 0;     // Plate and Picture: rounded corners, reference units
    float borderWidth = 0;      // Plate: border drawn inside rect
    Color borderColor;
    bool preserveAspect = false;  // Picture: fit inside rect instead of stretching
    // Picture: resource path of the image. Text: the text. Both point into the
    // scene's own strings, valid until the next frame.
    const std::string* resource = nullptr;
    float fontSize = 40;  // Text: reference units
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;           // Text: break lines at rect.w
    std::uint8_t maxLines = 0;  // Text with wrap: 0 any number; else one line first (shrunk), then up to this many
    bool bold = false;
    // Text: a rim of this colour and width (reference units) round every
    // glyph, drawn under it, so the fill reads on any plate.
    Color outlineColor;
    float outlineWidth = 0;
};

// Where the layout meets the screen, in reference units.
struct ScreenShape {
    float height = kReferenceHeight;                       // of the layout column, kReferenceWidth wide
    Rect window{0, 0, kReferenceWidth, kReferenceHeight};  // the whole window: wider than the column in landscape
    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, Key, Quit, Wheel };
    Kind kind = Kind::PointerDown;
    float x = 0, y = 0;  // pointer events and Wheel (where the pointer is): reference units
    int key = 0;         // Key: Escape and the phone's back key both arrive as 27
    // Wheel: how far the content under the pointer moves up, in reference
    // units (positive: toward the end of a list), fractional where the device
    // (a trackpad) reports finer steps than a wheel's notches.
    float scroll = 0;
};

using SoundId = std::uint32_t;

class Platform {
public:
    virtual ~Platform() = default;

    // Appends the input that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;

    // Draws one frame: the commands in order, then presents it.
    virtual void drawFrame(std::span<const DrawCommand> commands) = 0;

    // Writes the last drawn frame as PNG; false when the backend has no pixels.
    virtual bool screenshot(const std::filesystem::path& file) = 0;

    // Sounds: load once by resource path, then play from the start or stop.
    // 0 means a sound that could not be loaded (already logged).
    virtual SoundId loadSound(const std::filesystem::path& file) = 0;
    virtual void playSound(SoundId sound) = 0;
    virtual void stopSound(SoundId sound) = 0;

    // Opens a web address in the system's browser (logs it when there is none).
    virtual void openUrl(const std::string& url) = 0;

    // False where the program cannot end by itself: a web page that stopped
    // its game would stay black until reloaded.
    virtual bool canQuit() const { return true; }

    // Seconds since an arbitrary start, for real-time frame pacing; the
    // headless backend returns its fixed clock.
    virtual double seconds() = 0;

    // True when frames are paced by a display (vsync); the headless backend runs flat out.
    virtual bool realTime() const = 0;

    // Sleeps until input or a window event arrives or `seconds` have passed
    // (negative: no time limit). A backend without a real clock returns at once.
    virtual void waitForEvents(double seconds) = 0;

    // True once after the backend's picture was lost or its size changed
    // (the window was uncovered, resized, shown again): the next frame must
    // be drawn even when it equals the last one.
    virtual bool takeRedrawRequest() = 0;
    // The layout column and the window around it; the portrait reference
    // screen unless the backend knows better.
    virtual ScreenShape screenShape() const { return {}; }

    // Makes sure the files of a resource folder are there before it is read:
    // a web page fetches a level's pictures only when the level opens.
    virtual void fetchFolder(std::string_view /*folder*/) {}
};

}  // namespace engine
