#pragma once
// The second ad manager, for the second network: a bottom-centre banner, a
// plain video and a rewarded video that pays 10 coins when watched to the
// end, with its own rewarded-video button. One live manager at a time; it
// lives on the play board's scene object beside the board. Buttons in the
// scene call its four operations; nothing else does.
#include <string>
#include <vector>

#include "ads/AdsBuildSettings.hpp"
#include "ads/sdk/VideoAdsSdk.hpp"
#include "engine/Registry.hpp"

class MAINCreatorTiles;

class VideoAdsManager : public engine::Component {
public:
    static constexpr int kReward = 10;
    static constexpr double kStartSeconds = 15.0;
    static constexpr double kBannerRetrySeconds = 0.5;
    static constexpr double kButtonDelaySeconds = 10.0;

    static inline engine::Ref<VideoAdsManager> instance;

private:
    engine::Ref<MAINCreatorTiles> creatorTiles;
    std::string android_id = ads::secondNetworkGameId();
    std::string video_ad = "video";
    std::string rewarded_video_ad = "rewardedVideo";
    std::string banner_ad = "BANNER_AD";

public:
    std::vector<engine::ObjectRef> VIDEOButtons;

    static void bind(engine::TypeBinder<VideoAdsManager>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowVideoAd();
    void ShowRewartAd();

    // For tests.
    MAINCreatorTiles* board() const;

private:
    void HandleShowResult(ads::ShowResult result);
    // The result of a rewarded video whose manager has gone (the board went
    // while it was up): logged alike, and a finished one is paid all the
    // same, the live board's coin label refreshed when there is one.
    static void HandleShowResultWithoutManager(ads::ShowResult result);
    static void logShowResult(ads::ShowResult result);
    engine::Sequence StartAds();
    engine::Sequence BannerCor();
    engine::Sequence TimeVideoAD();
    void GetCoins();
    // The reward into the save, then `board`'s coin label when there is one.
    static void payReward(MAINCreatorTiles* board);
};
