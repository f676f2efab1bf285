#pragma once
// The second ad network as the game speaks to it, shaped like its phone SDK:
// initialise with a game identifier, ask whether a placement is ready (answered
// at once; it may turn true some time after initialisation), show a
// placement with or without a result callback, and a banner placement. The
// result callback is called once per show, on the frame loop.
#include <functional>
#include <string>

namespace ads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

enum class BannerPosition { BottomCenter };

class VideoAdsSdk {
public:
    virtual ~VideoAdsSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    // Hides the banner; it stays for a later ShowBanner.
    virtual void HideBanner() = 0;
};

}  // namespace ads
