#pragma once
// The desktop's ad network: the game's own creatives served through both
// ad SDK interfaces, on an ad layer that the engine keeps above every scene
// and across scene changes, as a phone SDK's views sit above the game. Loads
// end after the run's delay and fill by chance (HouseAdsOptions), drawn from
// a generator of the network's own; its timing is the engine clock, and its
// events reach the game on the frame loop through one queue.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "ads/house/HouseBannerStrip.hpp"
#include "ads/house/HouseFullScreen.hpp"
#include "ads/sdk/FrameLoopQueue.hpp"
#include "ads/sdk/MobileAdsSdk.hpp"
#include "ads/sdk/VideoAdsSdk.hpp"
#include "engine/Registry.hpp"

namespace engine {
class Engine;
}

namespace ads {

class HouseBanner;
class HouseMobileAds;
class HouseVideoAds;

class HouseAdNetwork : public engine::Component {
public:
    static constexpr const char* kLayerTemplate = "templates/ads/AdLayer.json";
    static constexpr int kInterstitialLockSeconds = 5;
    // An interstitial asked for opens this long after: as long as the board's
    // overlay of a solved word (clip "WordSolvedBanner"), so the card never
    // covers the moment it follows.
    static constexpr double kInterstitialOpenSeconds = 1.1;
    static constexpr int kRewardedSeconds = 15;
    // A second-network placement that did not fill tries again after this long.
    static constexpr double kPlacementRetrySeconds = 30.0;

    engine::Ref<HouseBannerStrip> banner;
    engine::Ref<HouseFullScreen> interstitial;
    engine::Ref<HouseFullScreen> spot;

    HouseAdNetwork();
    ~HouseAdNetwork() override;

    static void bind(engine::TypeBinder<HouseAdNetwork>& b);
    // The network of the running engine: its ad layer among the kept objects,
    // made from the layer template on first use; nullptr (logged) when it
    // cannot be made.
    static HouseAdNetwork* of(engine::Engine& engine);

    void Awake() override;
    void Update() override;

    MobileAdsSdk& mobileAds();
    VideoAdsSdk& videoAds();
    const HouseVideoAds& houseVideoAds() const { return *video_; }

    // --- Services of the network's ad objects ---
    // `done(filled)` runs on the frame loop once the load delay has passed.
    void load(std::function<void(bool filled)> done) { loadAfter(delaySeconds(), std::move(done)); }
    void loadAfter(double seconds, std::function<void(bool filled)> done);
    double delaySeconds() const;
    // Events for the game go through the queue, delivered once per frame.
    void post(std::function<void()> event) { queue_.post(std::move(event)); }
    bool fullScreenOpen() const;
    // False when another full-screen ad is up (or the layer lacks the part).
    bool openInterstitial(HouseFullScreen::Done done);
    // Opens the card after kInterstitialOpenSeconds; false when it cannot
    // be opened now. A full-screen ad opened in the meantime keeps it shut,
    // and so does leaving the screen that asked for it.
    bool openInterstitialSoon(HouseFullScreen::Done done);
    bool openSpot(HouseFullScreen::Done done);
    // The strip shows while any banner of either network is shown and loaded.
    void refreshBanner();
    void addBanner(const HouseBanner* b) { banners_.push_back(b); }
    void removeBanner(const HouseBanner* b) { std::erase(banners_, b); }

    // What the house video reports as earned; the game pays its own amount.
    Reward reportedReward{"coins", 10};

private:
    engine::Sequence LoadAfter(double seconds, std::function<void(bool)> done);
    // `askedOn` is an object of the screen that asked; none: the card opens on any screen.
    engine::Sequence OpenInterstitialAfter(double seconds, std::optional<engine::ObjectRef> askedOn,
                                           HouseFullScreen::Done done);
    bool drawFill();

    std::mt19937_64 random_;
    FrameLoopQueue queue_;
    std::unique_ptr<HouseMobileAds> mobile_;
    std::unique_ptr<HouseVideoAds> video_;
    std::vector<const HouseBanner*> banners_;
    std::size_t nextCreative_ = 0;
};

}  // namespace ads
