#pragma once
// The first ad network as the game speaks to it, shaped like the phone SDK:
// requests from a builder, a bottom banner, interstitials, and the one
// rewarded-video object of the app with its seven events. Loads end later,
// with an event or a loaded state; the is-loaded questions answer at once.
// Every implementation raises its events on the frame loop (see
// FrameLoopQueue.hpp), so handlers may touch scene objects and the save file.
#include <memory>
#include <string>

#include "ads/sdk/SdkEvent.hpp"

namespace ads {

// A request with no targeting or other settings; each load takes a fresh one.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

enum class AdSize { Banner };  // the standard 320 x 50 phone banner
enum class AdPosition { Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Shows the banner (once loaded) until Hide.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    SdkEvent<RewardBasedVideoAd&> OnAdLoaded;
    SdkEvent<RewardBasedVideoAd&, const std::string&> OnAdFailedToLoad;  // the network's message
    SdkEvent<RewardBasedVideoAd&> OnAdOpening;
    SdkEvent<RewardBasedVideoAd&> OnAdStarted;
    SdkEvent<RewardBasedVideoAd&, const Reward&> OnAdRewarded;
    SdkEvent<RewardBasedVideoAd&> OnAdClosed;
    SdkEvent<RewardBasedVideoAd&> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The app's single rewarded-video object.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

}  // namespace ads
