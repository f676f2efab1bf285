#pragma once
// A full-screen house ad on the ad layer: the interstitial card, or the
// rewarded spot. While it is open it takes all input (taps and the back key,
// which acts as its close control). Its close control becomes active after
// `lockSeconds`; a spot with `runSeconds` ends by itself when they are over,
// counting down on screen. `done` hears once how it ended.
#include <functional>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

namespace ads {

class HouseFullScreen : public engine::Component {
public:
    static constexpr int kBackKey = 27;

    engine::Ref<engine::Image> plate;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Text> mark;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeLabel;
    // The spot changes its picture every few seconds and plays this clip on it.
    std::string pictureClip;

    static void bind(engine::TypeBinder<HouseFullScreen>& b);

    // Ended by the player's close (false) or, for a timed spot, by its end (true).
    using Done = std::function<void(bool watchedToEnd)>;
    void open(std::size_t creative, int lockSeconds, int runSeconds, Done done);
    bool isOpen() const { return open_; }
    bool closeActive() const;

    // The close control: closes when it is active.
    void Close();
    void onKey(int key) override;

private:
    void showCreative(std::size_t index);
    void showCountdown(int secondsLeft);
    void setCloseActive(bool active);
    void finish(bool watchedToEnd);
    engine::Sequence Run(unsigned run);

    bool open_ = false;
    unsigned run_ = 0;
    int lockSeconds_ = 0;
    int runSeconds_ = 0;
    std::size_t creative_ = 0;
    Done done_;
};

}  // namespace ads
