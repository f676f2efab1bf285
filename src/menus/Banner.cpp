#include "menus/Banner.hpp"

#include "ads/AdMAnager.hpp"

namespace menus {

void hideBanner() {
    if (AdMAnager* ads = AdMAnager::instance.get()) ads->HideBanner();
}

}  // namespace menus
