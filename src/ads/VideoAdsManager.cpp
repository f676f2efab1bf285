#include "ads/VideoAdsManager.hpp"

#include "ads/AdNetworks.hpp"
#include "ads/RewardButton.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "engine/Log.hpp"
#include "state/SaveValue.hpp"
#include "state/SavesXMLLogic.hpp"

void VideoAdsManager::bind(engine::TypeBinder<VideoAdsManager>& b) {
    b.field("VIDEOButtons", &VideoAdsManager::VIDEOButtons);
    b.op("ShowBanner", &VideoAdsManager::ShowBanner);
    b.op("HideBanner", &VideoAdsManager::HideBanner);
    b.op("ShowVideoAd", &VideoAdsManager::ShowVideoAd);
    b.op("ShowRewartAd", &VideoAdsManager::ShowRewartAd);
    b.sequence("StartAds", &VideoAdsManager::StartAds);
    b.sequence("BannerCor", &VideoAdsManager::BannerCor);
    b.sequence("TimeVideoAD", &VideoAdsManager::TimeVideoAD);
}

// A manager whose object has gone reads as empty, so a newly loaded scene's
// manager takes the place.
void VideoAdsManager::Awake() {
    // A second manager removes itself and leaves the reference with the first.
    if (instance) {
        destroy();
        return;
    }
    instance = engine::Ref<VideoAdsManager>(this);
}

void VideoAdsManager::OnDestroy() {
    // The comparison keeps a duplicate turned away by Awake from clearing the live manager's
    // reference.
    if (instance.get() == this) instance.reset();
}

void VideoAdsManager::Start() {
    if (ads::VideoAdsSdk* sdk = ads::videoAds()) sdk->Initialize(android_id, true);
    startSequence(StartAds());
    // Looks only on the manager's own object; with no board there the reference stays empty and
    // GetCoins skips the label.
    creatorTiles = engine::Ref<MAINCreatorTiles>(getComponent<MAINCreatorTiles>());
}

MAINCreatorTiles* VideoAdsManager::board() const { return creatorTiles.get(); }

engine::Sequence VideoAdsManager::StartAds() {
    co_await engine::wait(kStartSeconds);
    ads::VideoAdsSdk* sdk = ads::videoAds();
    // A single look after the 15 seconds: if the video is not ready at that moment, this sequence
    // ends and the button stays as it was.
    if (sdk && sdk->IsReady(rewarded_video_ad)) ads::setRewardButtonShown(VIDEOButtons, true);
}

void VideoAdsManager::ShowBanner() { startSequence(BannerCor()); }

// Tries every half second, with no limit, until the placement is ready.
engine::Sequence VideoAdsManager::BannerCor() {
    for (;;) {
        // Fetched again in each round, so a network that appears between tries is picked up.
        ads::VideoAdsSdk* sdk = ads::videoAds();
        if (sdk && sdk->IsReady(banner_ad)) {
            sdk->SetBannerPosition(ads::BannerPosition::BottomCenter);
            sdk->ShowBanner(banner_ad);
            co_return;
        }
        co_await engine::wait(kBannerRetrySeconds);
    }
}

void VideoAdsManager::HideBanner() {
    if (ads::VideoAdsSdk* sdk = ads::videoAds()) sdk->HideBanner();
}

void VideoAdsManager::ShowVideoAd() {
    ads::VideoAdsSdk* sdk = ads::videoAds();
    if (sdk && sdk->IsReady(video_ad)) sdk->Show(video_ad);
}

void VideoAdsManager::ShowRewartAd() {
    ads::VideoAdsSdk* sdk = ads::videoAds();
    if (!sdk || !sdk->IsReady(rewarded_video_ad)) return;
    ads::ShowOptions options;
    // The result comes back on the frame loop, when this manager may have gone with its board.
    options.resultCallback = [self = engine::Ref<VideoAdsManager>(this)](ads::ShowResult result) {
        if (VideoAdsManager* manager = self.get()) manager->HandleShowResult(result);
        else HandleShowResultWithoutManager(result);
    };
    sdk->Show(rewarded_video_ad, options);
}

void VideoAdsManager::logShowResult(ads::ShowResult result) {
    switch (result) {
    case ads::ShowResult::Failed: engine::Log::error("The ad failed to be shown."); break;
    case ads::ShowResult::Skipped: engine::Log::info("The ad was skipped before reaching the end."); break;
    case ads::ShowResult::Finished: engine::Log::info("The ad was successfully shown."); break;
    }
}

void VideoAdsManager::HandleShowResult(ads::ShowResult result) {
    logShowResult(result);
    if (result != ads::ShowResult::Finished) return;
    GetCoins();
    ads::setRewardButtonShown(VIDEOButtons, false);
    startSequence(TimeVideoAD());
}

void VideoAdsManager::HandleShowResultWithoutManager(ads::ShowResult result) {
    logShowResult(result);
    if (result != ads::ShowResult::Finished) return;
    VideoAdsManager* live = instance.get();
    payReward(live ? live->board() : nullptr);
}

// Comes back whether or not another rewarded video is ready.
engine::Sequence VideoAdsManager::TimeVideoAD() {
    co_await engine::wait(kButtonDelaySeconds);
    ads::setRewardButtonShown(VIDEOButtons, true);
}

// Saved before the label is touched; paid even without a board.
void VideoAdsManager::GetCoins() { payReward(creatorTiles.get()); }

void VideoAdsManager::payReward(MAINCreatorTiles* board) {
    SaveValue save;
    save.LoadSave();
    save.ChangeCoins(kReward);
    SavesXMLLogic::SavesValues(save);
    if (board)
        if (engine::Text* label = board->CoinsCount.get()) label->text = save.LoadSaveCoins();
}
