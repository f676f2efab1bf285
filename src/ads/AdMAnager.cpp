#include "ads/AdMAnager.hpp"

#include "ads/AdNetworks.hpp"
#include "ads/RewardButton.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "engine/Log.hpp"
#include "engine/Numbers.hpp"
#include "state/SaveValue.hpp"

void AdMAnagerInstance::HideBanner() const {
    if (banner_) banner_->Hide();
}

// Drops both the manager and the banner, so HideBanner through the instance does nothing until a
// banner is requested again.
void AdMAnagerInstance::reset() {
    manager_.reset();
    banner_.reset();
}

void AdMAnagerRewardWatch::watch(const std::shared_ptr<ads::RewardBasedVideoAd>& video) {
    std::shared_ptr<ads::RewardBasedVideoAd> watched = watched_.lock();
    if (!video || watched == video) return;
    if (watched) watched->OnAdRewarded.remove<&AdMAnagerRewardWatch::OnAdRewarded>(*this);
    video->OnAdRewarded.add<&AdMAnagerRewardWatch::OnAdRewarded>(*this);
    watched_ = video;
}

void AdMAnagerRewardWatch::OnAdRewarded(ads::RewardBasedVideoAd& sender, const ads::Reward& /*reward*/) {
    AdMAnager* live = AdMAnager::instance.get();
    if (live && sender.OnAdRewarded.hasHandlerOf(live)) return;  // it pays
    engine::Log::info("rewarded video ended with no board listening: its reward is paid all the same");
    AdMAnager::payReward(live ? live->board() : nullptr);
}

// The strings are the names the engine knows these members by. They are separate from the C++
// names, so renaming a method leaves its registered name as it was.
void AdMAnager::bind(engine::TypeBinder<AdMAnager>& b) {
    b.field("VIDEOButtons", &AdMAnager::VIDEOButtons);
    b.op("RequestBanner", &AdMAnager::RequestBanner);
    b.op("HideBanner", &AdMAnager::HideBanner);
    b.op("RequestInterstinal", &AdMAnager::RequestInterstinal);
    b.op("ShowFullScreen", &AdMAnager::ShowFullScreen);
    b.op("RequestVideoAD", &AdMAnager::RequestVideoAD);
    b.op("ShowVideoAD", &AdMAnager::ShowVideoAD);
    b.sequence("TimeVideoAD", &AdMAnager::TimeVideoAD);
}

// A manager whose object has gone reads as empty, so the manager of a newly
// loaded play scene takes the place of the one that went with the last.
void AdMAnager::Awake() {
    // While another manager is live, the newcomer removes itself and leaves the instance and its
    // banner untouched.
    if (instance) {
        destroy();
        return;
    }
    instance.manager_ = engine::Ref<AdMAnager>(this);
    instance.banner_.reset();
}

void AdMAnager::Start() {
    creatorTiles = engine::Ref<MAINCreatorTiles>(getComponent<MAINCreatorTiles>());
    RequestInterstinal();
    if (ads::MobileAdsSdk* sdk = ads::mobileAds()) videoAd = sdk->RewardBasedVideo();
    RequestVideoAD();
    if (!videoAd) return;
    rewardWatch.watch(videoAd);
    videoAd->OnAdLoaded.add<&AdMAnager::HandleRewardBasedVideoLoaded>(*this);
    videoAd->OnAdFailedToLoad.add<&AdMAnager::HandleRewardBasedVideoFailedToLoad>(*this);
    videoAd->OnAdOpening.add<&AdMAnager::HandleRewardBasedVideoOpened>(*this);
    videoAd->OnAdStarted.add<&AdMAnager::HandleRewardBasedVideoStarted>(*this);
    videoAd->OnAdRewarded.add<&AdMAnager::HandleRewardBasedVideoRewarded>(*this);
    videoAd->OnAdClosed.add<&AdMAnager::HandleRewardBasedVideoClosed>(*this);
    videoAd->OnAdLeavingApplication.add<&AdMAnager::HandleRewardBasedVideoLeftApplication>(*this);
}

// Only this manager's own handlers go; a manager that removed itself at
// creation never added any.
void AdMAnager::OnDestroy() {
    // Mirrors the list of adds in Start. The ad object is shared and can outlive this component,
    // so a handler added there without a remove here could be called on a destroyed manager.
    if (videoAd) {
        videoAd->OnAdLoaded.remove<&AdMAnager::HandleRewardBasedVideoLoaded>(*this);
        videoAd->OnAdFailedToLoad.remove<&AdMAnager::HandleRewardBasedVideoFailedToLoad>(*this);
        videoAd->OnAdOpening.remove<&AdMAnager::HandleRewardBasedVideoOpened>(*this);
        videoAd->OnAdStarted.remove<&AdMAnager::HandleRewardBasedVideoStarted>(*this);
        videoAd->OnAdRewarded.remove<&AdMAnager::HandleRewardBasedVideoRewarded>(*this);
        videoAd->OnAdClosed.remove<&AdMAnager::HandleRewardBasedVideoClosed>(*this);
        videoAd->OnAdLeavingApplication.remove<&AdMAnager::HandleRewardBasedVideoLeftApplication>(*this);
    }
}

MAINCreatorTiles* AdMAnager::board() const { return creatorTiles.get(); }

void AdMAnager::RequestBanner() {
    ads::MobileAdsSdk* sdk = ads::mobileAds();
    if (!sdk) return;
    // The banner it replaces is let go; the network takes it off the screen.
    bannerView = sdk->CreateBanner(bannerID, ads::AdSize::Banner, ads::AdPosition::Bottom);
    // Only the registered manager publishes its banner, which keeps it within reach of HideBanner
    // through the instance after this manager has gone.
    if (instance.get() == this) instance.banner_ = bannerView;
    const ads::AdRequest request = ads::AdRequest::Builder().Build();
    bannerView->LoadAd(request);
    bannerView->Show();
}

void AdMAnager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdMAnager::RequestInterstinal() {
    ads::MobileAdsSdk* sdk = ads::mobileAds();
    if (!sdk) return;
    // Each call creates a new interstitial and lets go of the previous one, even if that one was
    // loaded and not yet shown.
    interstitialAd = sdk->CreateInterstitial(interstinalID);
    const ads::AdRequest request = ads::AdRequest::Builder().Build();
    interstitialAd->LoadAd(request);
}

void AdMAnager::ShowFullScreen() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
    else engine::Log::info(kInterstitialNotLoaded);
}

void AdMAnager::RequestVideoAD() {
    if (!videoAd) return;
    const ads::AdRequest request = ads::AdRequest::Builder().Build();
    videoAd->LoadAd(request, videoAdID);
    // An ad that is already loaded starts the button delay straight away, without waiting for the
    // loaded event.
    if (videoAd->IsLoaded()) startSequence(TimeVideoAD());
}

void AdMAnager::ShowVideoAD() {
    if (videoAd && videoAd->IsLoaded()) videoAd->Show();
    else engine::Log::info(kVideoNotAvailable);
}

// Waits 30 seconds and then shows the reward buttons. Whether the ad is still loaded is not
// checked again here; ShowVideoAD does that when it is called.
engine::Sequence AdMAnager::TimeVideoAD() {
    co_await engine::wait(kButtonDelaySeconds);
    ads::setRewardButtonShown(VIDEOButtons, true);
}

void AdMAnager::HandleRewardBasedVideoLoaded(ads::RewardBasedVideoAd& /*sender*/) {
    engine::Log::info("HandleRewardBasedVideoLoaded event received");
    startSequence(TimeVideoAD());
}

void AdMAnager::HandleRewardBasedVideoFailedToLoad(ads::RewardBasedVideoAd& /*sender*/, const std::string& message) {
    engine::Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdMAnager::HandleRewardBasedVideoOpened(ads::RewardBasedVideoAd& /*sender*/) {
    engine::Log::info("HandleRewardBasedVideoOpened event received");
}

void AdMAnager::HandleRewardBasedVideoStarted(ads::RewardBasedVideoAd& /*sender*/) {
    engine::Log::info("HandleRewardBasedVideoStarted event received");
}

void AdMAnager::HandleRewardBasedVideoClosed(ads::RewardBasedVideoAd& /*sender*/) {
    engine::Log::info("HandleRewardBasedVideoClosed event received");
    // Keeps the cycle going: the next video is requested once this one is closed, whether or not
    // it paid a reward.
    RequestVideoAD();
}

void AdMAnager::HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& /*sender*/, const ads::Reward& reward) {
    engine::Log::info("HandleRewardBasedVideoRewarded event received for " + engine::shortestDecimal(reward.Amount) +
                      " " + reward.Type);
    ads::setRewardButtonShown(VIDEOButtons, false);
    GetCoins();
}

void AdMAnager::HandleRewardBasedVideoLeftApplication(ads::RewardBasedVideoAd& /*sender*/) {
    engine::Log::info("HandleRewardBasedVideoLeftApplication event received");
}

// The reward is always the game's own 10 coins; what the network reports
// only goes to the log. Saved before the label is touched.
void AdMAnager::GetCoins() { payReward(creatorTiles.get()); }

void AdMAnager::payReward(MAINCreatorTiles* board) {
    SaveValue save;
    save.LoadSave();
    save.PlusCoins(kReward, true);
    save.ValueSave();
    if (board)
        if (engine::Text* label = board->CoinsCount.get()) label->text = save.LoadSaveCoins();
}
