#pragma once
// The headless backend: no window and no sound device. Its clock advances by
// a fixed frame time per drawn frame; it draws nothing but keeps the last
// frame's draw commands, the sounds played and the addresses opened, so
// tests can look at them. Input comes from push(). A picture drawn that is
// not a file below the assets folder is logged once, as the window's
// backend logs one it cannot load, so a misspelt path fails headless tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Platform.hpp"

namespace engine_headless {

struct SoundCall {
    std::string sound;  // resource path
    bool play = true;   // false: stop
};

class HeadlessPlatform : public engine::Platform {
public:
    // `assetsRoot` is where sounds and pictures are looked up (a missing
    // sound is logged and gives 0); without one pictures are not checked.
    explicit HeadlessPlatform(std::filesystem::path assetsRoot = {}, std::int64_t frameMicros = 16667);

    void push(const engine::InputEvent& event) { input_.push_back(event); }

    void pollEvents(std::vector<engine::InputEvent>& out) override;
    void drawFrame(std::span<const engine::DrawCommand> commands) override;
    bool screenshot(const std::filesystem::path& file) override;
    engine::SoundId loadSound(const std::filesystem::path& file) override;
    void playSound(engine::SoundId sound) override;
    void stopSound(engine::SoundId sound) override;
    void openUrl(const std::string& url) override;
    double seconds() override;
    bool realTime() const override { return false; }
    void waitForEvents(double /*seconds*/) override {}
    bool takeRedrawRequest() override { return false; }
    engine::ScreenShape screenShape() const override { return shape_; }
    // The screen a test lays the game out for; the portrait reference screen until set.
    void setScreenShape(const engine::ScreenShape& shape) { shape_ = shape; }

    // The commands of the last frame. Text and picture pointers in them stay
    // valid until the next frame.
    const std::vector<engine::DrawCommand>& lastFrame() const { return lastFrame_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // The latest sound calls and opened addresses, oldest first: at least
    // the last kKeptRecords of each, never more than twice that, so a long
    // headless run does not grow with every call.
    static constexpr std::size_t kKeptRecords = 1024;
    const std::vector<SoundCall>& soundCalls() const { return soundCalls_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    engine::ScreenShape shape_;
    std::filesystem::path assetsRoot_;
    std::int64_t frameMicros_;
    std::vector<engine::InputEvent> input_;
    std::vector<engine::DrawCommand> lastFrame_;
    std::uint64_t framesDrawn_ = 0;
    std::vector<std::string> sounds_;  // index + 1 is the sound's id
    std::vector<SoundCall> soundCalls_;
    std::vector<std::string> openedUrls_;
    std::unordered_set<std::string> picturesChecked_;
};

}  // namespace engine_headless
