#include "ads/house/HouseAdNetwork.hpp"

#include <algorithm>

#include "ads/house/HouseAdsOptions.hpp"
#include "ads/house/HouseMobileAds.hpp"
#include "ads/house/HouseVideoAds.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"

namespace ads {

// Both objects receive this network while it is still being built: random_ and queue_ exist by
// then, but banners_ and nextCreative_ are declared later and do not. Their constructors must not
// add a banner or open an ad.
HouseAdNetwork::HouseAdNetwork()
    : mobile_(std::make_unique<HouseMobileAds>(*this)), video_(std::make_unique<HouseVideoAds>(*this)) {}

// Defined here because the header only forward-declares the two classes, and unique_ptr needs the
// full types to delete them.
HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::bind(engine::TypeBinder<HouseAdNetwork>& b) {
    b.field("banner", &HouseAdNetwork::banner);
    b.field("interstitial", &HouseAdNetwork::interstitial);
    b.field("spot", &HouseAdNetwork::spot);
}

HouseAdNetwork* HouseAdNetwork::of(engine::Engine& engine) {
    engine::Scene& kept = engine.scenes().keptScene();
    // An existing layer is reused; one already marked destroyed is passed over, so a new layer can
    // replace it.
    for (const auto& root : kept.roots())
        if (!root->isDestroyed())
            if (auto* network = root->getComponent<HouseAdNetwork>()) return network;
    engine::GameObject* layer = engine.instantiate(engine::Template{kLayerTemplate}, &kept.rootObject());
    auto* network = layer ? layer->getComponent<HouseAdNetwork>() : nullptr;
    if (!network) engine::Log::error("house ads: the ad layer " + std::string(kLayerTemplate) + " cannot be made");
    return network;
}

void HouseAdNetwork::Awake() {
    const HouseAdsOptions& options = HouseAdsOptions::current();
    // The ads' own seed comes first, then the engine's, then a random one. With either seed set,
    // the same order of loads gives the same fills.
    const std::optional<std::uint64_t> seed = options.seed ? options.seed : engine().options().seed;
    random_.seed(seed ? *seed : std::random_device{}());
}

void HouseAdNetwork::Update() { queue_.deliver(); }

MobileAdsSdk& HouseAdNetwork::mobileAds() { return *mobile_; }
VideoAdsSdk& HouseAdNetwork::videoAds() { return *video_; }

double HouseAdNetwork::delaySeconds() const { return HouseAdsOptions::current().delaySeconds; }

bool HouseAdNetwork::drawFill() {
    // The draw lies from 0 up to but not including 1, so a chance of 0 never fills and 1 always
    // does. At 0.25, a draw of 0.1 fills and 0.25 does not.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < HouseAdsOptions::current().fillChance();
}

void HouseAdNetwork::loadAfter(double seconds, std::function<void(bool filled)> done) {
    startSequence(LoadAfter(seconds, std::move(done)));
}

engine::Sequence HouseAdNetwork::LoadAfter(double seconds, std::function<void(bool)> done) {
    co_await engine::wait(seconds);
    // The chance is drawn when the load ends, so loads in flight together
    // draw in the order they end.
    done(drawFill());
}

bool HouseAdNetwork::fullScreenOpen() const {
    const HouseFullScreen* card = interstitial.get();
    const HouseFullScreen* video = spot.get();
    return (card && card->isOpen()) || (video && video->isOpen());
}

bool HouseAdNetwork::openInterstitial(HouseFullScreen::Done done) {
    HouseFullScreen* card = interstitial.get();
    // On false `done` is dropped without being called, so the caller has to deal with the refusal
    // itself.
    if (!card || fullScreenOpen()) return false;
    card->open(nextCreative_++, kInterstitialLockSeconds, 0, std::move(done));
    return true;
}

bool HouseAdNetwork::openInterstitialSoon(HouseFullScreen::Done done) {
    if (!interstitial.get() || fullScreenOpen()) return false;
    std::optional<engine::ObjectRef> askedOn;
    if (const engine::Scene* scene = engine().scenes().activeScene(); scene && !scene->roots().empty())
        askedOn = engine::ObjectRef(scene->roots().front());
    startSequence(OpenInterstitialAfter(kInterstitialOpenSeconds, std::move(askedOn), std::move(done)));
    return true;
}

engine::Sequence HouseAdNetwork::OpenInterstitialAfter(double seconds, std::optional<engine::ObjectRef> askedOn,
                                                       HouseFullScreen::Done done) {
    co_await engine::wait(seconds);
    // The wait is for the moment of play the card follows; a player who has
    // left that screen meanwhile is not met by it on the next one.
    if (askedOn && !askedOn->get()) {
        engine::Log::info("house ads: the screen that asked for the interstitial was left; it is not shown");
        co_return;
    }
    openInterstitial(std::move(done));
}

bool HouseAdNetwork::openSpot(HouseFullScreen::Done done) {
    HouseFullScreen* video = spot.get();
    if (!video || fullScreenOpen()) return false;
    // No lock and a 15 second run: the player may close it from the start, but only the full run
    // reports true.
    video->open(nextCreative_++, 0, kRewardedSeconds, std::move(done));
    return true;
}

void HouseAdNetwork::refreshBanner() {
    HouseBannerStrip* strip = banner.get();
    if (!strip) return;
    // Worked out afresh from both networks, so hiding one of two visible banners leaves the strip
    // up. The list holds plain pointers, so a banner must be removed before it dies.
    const bool any = video_->bannerShown() ||
                     std::any_of(banners_.begin(), banners_.end(), [](const HouseBanner* b) { return b->visible(); });
    strip->setShown(any);
}

}  // namespace ads
