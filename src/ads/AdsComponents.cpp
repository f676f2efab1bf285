/*
 * Enters the advertising component types in the engine's global registry, each under a text name.
 * The house types go in without their ads namespace, and renaming a class leaves its text name as
 * it was.
 */
#include "ads/AdsComponents.hpp"

#include "ads/AdMAnager.hpp"
#include "ads/VideoAdsManager.hpp"
#include "ads/VideoButtonText.hpp"
#include "ads/house/HouseAdNetwork.hpp"
#include "ads/house/HouseBannerStrip.hpp"
#include "ads/house/HouseFullScreen.hpp"
#include "engine/Registry.hpp"

void registerAdsComponents() {
    engine::Registry& registry = engine::Registry::global();
    registry.add<AdMAnager>("AdMAnager");
    registry.add<VideoAdsManager>("VideoAdsManager");
    registry.add<VideoButtonText>("VideoButtonText");
    registry.add<ads::HouseAdNetwork>("HouseAdNetwork");
    registry.add<ads::HouseBannerStrip>("HouseBannerStrip");
    registry.add<ads::HouseFullScreen>("HouseFullScreen");
}
