#pragma once
// The house banner: a strip along the bottom edge, a phone banner's 320 x 50
// scaled to the reference width, on the ad layer above every scene. While it
// is shown it changes its creative every 30 seconds.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

namespace ads {

class HouseBannerStrip : public engine::Component {
public:
    static constexpr double kRotationSeconds = 30.0;

    engine::Ref<engine::Image> plate;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Text> mark;

    static void bind(engine::TypeBinder<HouseBannerStrip>& b);

    // Room kept in the labels, so changing creatives allocates nothing.
    void Awake() override;
    void setShown(bool shown);
    bool shown() const { return gameObject().activeSelf(); }
    std::size_t creativeIndex() const { return creative_; }

private:
    void showCreative();
    engine::Sequence Rotate(unsigned run);

    std::size_t creative_ = 0;
    unsigned run_ = 0;
};

}  // namespace ads
