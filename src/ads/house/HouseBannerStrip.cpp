/*
 * Shows or hides the strip through its object's active state and changes the creative while it is
 * up. Each show starts a Rotate sequence tied to the current run number, which is how an old
 * sequence knows to stop.
 */
#include "ads/house/HouseBannerStrip.hpp"

#include "ads/house/HouseCreatives.hpp"

namespace ads {

void HouseBannerStrip::bind(engine::TypeBinder<HouseBannerStrip>& b) {
    b.field("plate", &HouseBannerStrip::plate);
    b.field("picture", &HouseBannerStrip::picture);
    b.field("title", &HouseBannerStrip::title);
    b.field("line", &HouseBannerStrip::line);
    b.field("mark", &HouseBannerStrip::mark);
}

namespace {
constexpr std::size_t kTextRoom = 160;
}

void HouseBannerStrip::Awake() {
    for (const engine::Ref<engine::Text>* label : {&title, &line, &mark})
        if (engine::Text* t = label->get()) t->text.reserve(kTextRoom);
    if (engine::Image* p = picture.get()) p->picture.reserve(kTextRoom);
}

void HouseBannerStrip::setShown(bool shown) {
    // Repeated calls with the same state end here, so a second Rotate never runs beside the first.
    if (shown == gameObject().activeSelf()) return;
    gameObject().setActive(shown);
    // Counted on hiding too. Show, hide and show again within 30 seconds gives runs 1, 2 and 3;
    // the first Rotate wakes, finds 3 instead of 1 and ends.
    ++run_;
    if (!shown) return;
    showCreative();
    startSequence(Rotate(run_));
}

void HouseBannerStrip::showCreative() {
    showHouseCreative(houseCreative(creative_), plate.get(), picture.get(), title.get(), line.get(), mark.get());
}

// Ends when the strip is hidden (a later show starts a new run).
engine::Sequence HouseBannerStrip::Rotate(unsigned run) {
    for (;;) {
        co_await engine::wait(kRotationSeconds);
        if (run != run_) co_return;
        // Wraps after the last creative: with four, 3 is followed by 0. The index survives hiding,
        // so the next show resumes there.
        creative_ = (creative_ + 1) % houseCreativeCount();
        showCreative();
    }
}

}  // namespace ads
