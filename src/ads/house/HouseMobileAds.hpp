/*
 * Ad objects pass their calls to the house network and keep only small flags of their own. A load
 * answers through a callback holding a weak pointer, so each object must be owned by a shared_ptr:
 * otherwise the pointer is empty and the fill is lost. Showing an interstitial or video needs an
 * earlier fill and uses it up, while a banner keeps its fill through Hide and Show.
 */
#pragma once
// The first network's SDK objects, served by the house network.
#include <memory>
#include <string>

#include "ads/sdk/MobileAdsSdk.hpp"
#include "engine/Ref.hpp"

namespace ads {

class HouseAdNetwork;

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    explicit HouseBanner(HouseAdNetwork& network);
    ~HouseBanner() override;
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    // Show and the fill may come in either order: a banner shown before its load ends becomes
    // visible when the fill arrives.
    bool visible() const { return shown_ && loaded_; }

private:
    void refresh();
    engine::Ref<HouseAdNetwork> network_;
    bool shown_ = false;
    bool loaded_ = false;
};

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(HouseAdNetwork& network);
    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

private:
    engine::Ref<HouseAdNetwork> network_;
    bool loaded_ = false;
};

class HouseRewardedVideo : public RewardBasedVideoAd, public std::enable_shared_from_this<HouseRewardedVideo> {
public:
    explicit HouseRewardedVideo(HouseAdNetwork& network);
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

private:
    engine::Ref<HouseAdNetwork> network_;
    // Cleared once a spot has opened; if the network refuses to open one, the loaded video stays
    // usable.
    bool loaded_ = false;
};

class HouseMobileAds : public MobileAdsSdk {
public:
    explicit HouseMobileAds(HouseAdNetwork& network);
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

private:
    HouseAdNetwork& network_;
    // Kept here so that repeated calls return the same object, with the handlers already added to
    // it.
    std::shared_ptr<HouseRewardedVideo> video_;
};

}  // namespace ads
