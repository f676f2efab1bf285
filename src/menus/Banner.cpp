#include "menus/Banner.hpp"

#include "ads/AdMAnager.hpp"

namespace menus {

// Through `instance`, which still reaches the banner after the play scene has gone.
void hideBanner() { AdMAnager::instance.HideBanner(); }

}  // namespace menus
