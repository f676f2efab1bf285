#include "ads/house/HouseMobileAds.hpp"

#include "ads/house/HouseAdNetwork.hpp"

namespace ads {

namespace {
// The message a phone SDK gives for a request that found no ad to show.
const char* const kNoFill = "No fill";
}  // namespace

// --- Banner ---

HouseBanner::HouseBanner(HouseAdNetwork& network) : network_(&network) { network.addBanner(this); }

HouseBanner::~HouseBanner() {
    // A banner let go (replaced by a newer one) leaves the screen with it.
    if (HouseAdNetwork* network = network_.get()) {
        network->removeBanner(this);
        network->refreshBanner();
    }
}

void HouseBanner::LoadAd(const AdRequest& /*request*/) {
    HouseAdNetwork* network = network_.get();
    if (!network) return;
    network->load([weak = weak_from_this()](bool filled) {
        if (auto self = weak.lock()) {
            if (filled) self->loaded_ = true;
            self->refresh();
        }
    });
}

void HouseBanner::Show() {
    shown_ = true;
    refresh();
}

void HouseBanner::Hide() {
    shown_ = false;
    refresh();
}

void HouseBanner::refresh() {
    if (HouseAdNetwork* network = network_.get()) network->refreshBanner();
}

// --- Interstitial ---

HouseInterstitial::HouseInterstitial(HouseAdNetwork& network) : network_(&network) {}

void HouseInterstitial::LoadAd(const AdRequest& /*request*/) {
    HouseAdNetwork* network = network_.get();
    if (!network) return;
    network->load([weak = weak_from_this()](bool filled) {
        if (auto self = weak.lock(); self && filled) self->loaded_ = true;
    });
}

void HouseInterstitial::Show() {
    HouseAdNetwork* network = network_.get();
    if (!loaded_ || !network) return;
    // An interstitial is shown once; the game loads a new one.
    if (network->openInterstitialSoon([](bool) {})) loaded_ = false;
}

// --- Rewarded video ---

HouseRewardedVideo::HouseRewardedVideo(HouseAdNetwork& network) : network_(&network) {}

void HouseRewardedVideo::LoadAd(const AdRequest& /*request*/, const std::string& /*adUnitId*/) {
    HouseAdNetwork* network = network_.get();
    if (!network) return;
    network->load([weak = weak_from_this()](bool filled) {
        auto self = weak.lock();
        if (!self) return;
        HouseAdNetwork* net = self->network_.get();
        if (!net) return;
        // A video already loaded stays loaded: the load reports it again.
        if (self->loaded_ || filled) {
            self->loaded_ = true;
            net->post([weak] {
                if (auto s = weak.lock()) s->OnAdLoaded.raise(*s);
            });
        } else {
            net->post([weak] {
                if (auto s = weak.lock()) s->OnAdFailedToLoad.raise(*s, kNoFill);
            });
        }
    });
}

void HouseRewardedVideo::Show() {
    HouseAdNetwork* network = network_.get();
    if (!loaded_ || !network) return;
    std::weak_ptr<HouseRewardedVideo> weak = weak_from_this();
    const bool opened = network->openSpot([weak](bool watchedToEnd) {
        auto self = weak.lock();
        HouseAdNetwork* net = self ? self->network_.get() : nullptr;
        if (!net) return;
        if (watchedToEnd) {
            const Reward reward = net->reportedReward;
            net->post([weak, reward] {
                if (auto s = weak.lock()) s->OnAdRewarded.raise(*s, reward);
            });
        }
        net->post([weak] {
            if (auto s = weak.lock()) s->OnAdClosed.raise(*s);
        });
    });
    if (!opened) return;
    loaded_ = false;
    network->post([weak] {
        if (auto s = weak.lock()) s->OnAdOpening.raise(*s);
    });
    network->post([weak] {
        if (auto s = weak.lock()) s->OnAdStarted.raise(*s);
    });
}

// --- The SDK ---

HouseMobileAds::HouseMobileAds(HouseAdNetwork& network) : network_(network) {}

std::shared_ptr<BannerView> HouseMobileAds::CreateBanner(const std::string& /*adUnitId*/, AdSize /*size*/,
                                                         AdPosition /*position*/) {
    return std::make_shared<HouseBanner>(network_);
}

std::shared_ptr<InterstitialAd> HouseMobileAds::CreateInterstitial(const std::string& /*adUnitId*/) {
    return std::make_shared<HouseInterstitial>(network_);
}

// Made on first use: the network is fully owned by then, so the video's
// handle on it holds.
std::shared_ptr<RewardBasedVideoAd> HouseMobileAds::RewardBasedVideo() {
    if (!video_) video_ = std::make_shared<HouseRewardedVideo>(network_);
    return video_;
}

}  // namespace ads
