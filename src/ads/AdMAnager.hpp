#pragma once
// The primary ad manager: the first network's bottom banner while a level is
// played, an interstitial after given counts of solved words, and a rewarded
// video that pays 10 coins. One live manager at a time, reached through
// `instance`; it lives on the play board's scene object beside the board.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsBuildSettings.hpp"
#include "ads/sdk/MobileAdsSdk.hpp"
#include "engine/Registry.hpp"

class MAINCreatorTiles;
class AdMAnager;

// What `instance` holds: the live manager, and the banner of the last
// manager registered. A scene's objects read as gone once it is unloaded, so
// the banner is kept here, where HideBanner through `instance` still reaches
// it from the next scene, until a newly loaded manager takes the place.
class AdMAnagerInstance {
public:
    // The live manager, nullptr when there is none (its scene has gone).
    AdMAnager* get() const { return manager_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Hides the banner of the last registered manager; nothing before any.
    void HideBanner() const;
    void reset();

private:
    friend class AdMAnager;
    engine::Ref<AdMAnager> manager_;
    std::shared_ptr<ads::BannerView> banner_;
};

// Pays a rewarded video that ends while no primary manager hears the SDK's
// rewarded event: the board went (another scene was loaded, or loaded in
// the very frame the video ended) while the video was up. The reward is the
// player's all the same, and paid once: when a live manager hears the event
// it pays, and this stands aside.
class AdMAnagerRewardWatch {
public:
    // Listens to `video` (the SDK's one rewarded-video object) from now on.
    void watch(const std::shared_ptr<ads::RewardBasedVideoAd>& video);
    void OnAdRewarded(ads::RewardBasedVideoAd& sender, const ads::Reward& reward);

private:
    std::weak_ptr<ads::RewardBasedVideoAd> watched_;
};

class AdMAnager : public engine::Component {
public:
    static inline const char* const kInterstitialNotLoaded = "Межстраничная реклама не загружена!";
    static inline const char* const kVideoNotAvailable = "Видеовознаграждение не доступно!";
    static constexpr int kReward = 10;
    static constexpr double kButtonDelaySeconds = 30.0;

private:
    engine::Ref<MAINCreatorTiles> creatorTiles;

public:
    static inline AdMAnagerInstance instance;
    static inline AdMAnagerRewardWatch rewardWatch;

private:
    std::shared_ptr<ads::BannerView> bannerView;
    std::string bannerID = ads::bannerUnitId();
    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::string interstinalID = ads::interstitialUnitId();
    std::shared_ptr<ads::RewardBasedVideoAd> videoAd;
    std::string videoAdID = ads::rewardedVideoUnitId();

public:
    std::vector<engine::ObjectRef> VIDEOButtons;

    static void bind(engine::TypeBinder<AdMAnager>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestBanner();
    void HideBanner();
    void RequestInterstinal();
    void ShowFullScreen();
    void RequestVideoAD();
    void ShowVideoAD();

    void HandleRewardBasedVideoLoaded(ads::RewardBasedVideoAd& sender);
    void HandleRewardBasedVideoFailedToLoad(ads::RewardBasedVideoAd& sender, const std::string& message);
    void HandleRewardBasedVideoOpened(ads::RewardBasedVideoAd& sender);
    void HandleRewardBasedVideoStarted(ads::RewardBasedVideoAd& sender);
    void HandleRewardBasedVideoClosed(ads::RewardBasedVideoAd& sender);
    void HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& sender, const ads::Reward& reward);
    void HandleRewardBasedVideoLeftApplication(ads::RewardBasedVideoAd& sender);

    // For tests.
    const std::shared_ptr<ads::BannerView>& banner() const { return bannerView; }
    const std::shared_ptr<ads::RewardBasedVideoAd>& video() const { return videoAd; }
    MAINCreatorTiles* board() const;

private:
    friend class AdMAnagerRewardWatch;
    engine::Sequence TimeVideoAD();
    void GetCoins();
    // The reward into the save, then `board`'s coin label when there is one.
    static void payReward(MAINCreatorTiles* board);
};
