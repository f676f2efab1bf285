#include "ads/house/HouseFullScreen.hpp"

#include "ads/house/HouseCreatives.hpp"
#include "engine/Animation.hpp"
#include "engine/Engine.hpp"
#include "localisation/AdsTranslate.hpp"
#include "localisation/LangList.hpp"

namespace ads {

namespace {
constexpr int kSecondsPerPicture = 3;
}  // namespace

void HouseFullScreen::bind(engine::TypeBinder<HouseFullScreen>& b) {
    b.field("plate", &HouseFullScreen::plate);
    b.field("picture", &HouseFullScreen::picture);
    b.field("title", &HouseFullScreen::title);
    b.field("line", &HouseFullScreen::line);
    b.field("mark", &HouseFullScreen::mark);
    b.field("countdown", &HouseFullScreen::countdown);
    b.field("closeButton", &HouseFullScreen::closeButton);
    b.field("closeLabel", &HouseFullScreen::closeLabel);
    b.field("pictureClip", &HouseFullScreen::pictureClip);
    b.op("Close", &HouseFullScreen::Close);
}

void HouseFullScreen::open(std::size_t creative, int lockSeconds, int runSeconds, Done done) {
    open_ = true;
    lockSeconds_ = lockSeconds;
    runSeconds_ = runSeconds;
    creative_ = creative;
    done_ = std::move(done);
    gameObject().setActive(true);
    engine().captureInput(&gameObject());
    showCreative(creative_);
    setCloseActive(lockSeconds_ <= 0);
    // A timed spot pays only when it runs to its end, which closes it: its
    // close control always forfeits the reward, and says so.
    if (engine::Text* t = closeLabel.get())
        t->text = (runSeconds_ > 0 ? AdsTranslate::m_adCloseNoReward : AdsTranslate::m_adClose)[LangList::language()];
    showCountdown(runSeconds_ > 0 ? runSeconds_ : lockSeconds_);
    if (!pictureClip.empty())
        if (engine::GameObject* p = picture ? &picture->gameObject() : nullptr)
            if (auto* player = p->getComponent<engine::Animation>()) player->Play(pictureClip);
    startSequence(Run(++run_));
}

// A locked close control is drawn faint, so the player sees it wake.
void HouseFullScreen::setCloseActive(bool active) {
    engine::Button* b = closeButton.get();
    if (!b) return;
    b->interactable = active;
    if (auto* face = b->gameObject().getComponent<engine::Image>()) face->color.a = active ? 0.93f : 0.35f;
}

bool HouseFullScreen::closeActive() const {
    const engine::Button* b = closeButton.get();
    // Without a close button there is nothing to lock, so an open ad counts as closable and the
    // back key still works.
    return open_ && (!b || b->interactable);
}

void HouseFullScreen::Close() {
    // Closing by hand reports false, even a second before a spot would have ended.
    if (closeActive()) finish(false);
}

void HouseFullScreen::onKey(int key) {
    if (key == kBackKey) Close();
}

void HouseFullScreen::showCreative(std::size_t index) {
    showHouseCreative(houseCreative(index), plate.get(), picture.get(), title.get(), line.get(), mark.get());
}

void HouseFullScreen::showCountdown(int secondsLeft) {
    engine::Text* t = countdown.get();
    if (!t) return;
    const std::size_t lang = LangList::language();
    if (runSeconds_ > 0) t->text = AdsTranslate::m_adRewardIn[lang] + " " + std::to_string(secondsLeft);
    else if (secondsLeft > 0) t->text = AdsTranslate::m_adCloseIn[lang] + " " + std::to_string(secondsLeft);
    else t->text.clear();
}

void HouseFullScreen::finish(bool watchedToEnd) {
    // Makes a second call harmless, so `done` runs at most once for each open.
    if (!open_) return;
    open_ = false;
    // A Run still waiting on its second sees the changed number and stops without touching a later
    // ad.
    ++run_;
    gameObject().setActive(false);
    // Only one full-screen ad is up at a time, so the capture was this one's.
    engine().captureInput(nullptr);
    // The callback may open another ad at once; it gets a fresh state.
    Done done = std::move(done_);
    // A moved-from function has no guaranteed state, so it is emptied outright before the callback
    // runs.
    done_ = nullptr;
    if (done) done(watchedToEnd);
}

// One step a second: the countdown, the close control's unlocking, a new
// picture every few seconds, and the end of a timed spot.
engine::Sequence HouseFullScreen::Run(unsigned run) {
    const int total = std::max(lockSeconds_, runSeconds_);
    for (int elapsed = 1; elapsed <= total; ++elapsed) {
        co_await engine::wait(1);
        if (run != run_) co_return;
        if (elapsed == lockSeconds_) setCloseActive(true);
        if (runSeconds_ > 0 && elapsed % kSecondsPerPicture == 0)
            showCreative(creative_ + static_cast<std::size_t>(elapsed / kSecondsPerPicture));
        showCountdown((runSeconds_ > 0 ? runSeconds_ : lockSeconds_) - elapsed);
    }
    if (runSeconds_ > 0) finish(true);
}

}  // namespace ads
