#pragma once
// The house network's creatives: cards about the game itself (the levels'
// pictures, the other languages, a "rate us" card, big tiles), in the
// player's language, each shown only to a player it is true for. The banner,
// the interstitial and the rewarded spot take them in turn.
#include <cstddef>
#include <string>

#include "engine/Platform.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ads {

struct HouseCreative {
    const std::string* title = nullptr;
    const std::string* line = nullptr;
    const std::string* mark = nullptr;
    const std::string* picture = nullptr;  // resource path
    engine::Color background;
};

// The creatives true for the player now.
std::size_t houseCreativeCount();
// Creative `index` of those (taken modulo their count) in the current language. Its
// texts live in static tables, so showing one copies into labels that keep
// their room, and a banner's change allocates nothing once warm.
HouseCreative houseCreative(std::size_t index);
// Puts a creative on the parts of an ad view; a missing part is skipped.
void showHouseCreative(const HouseCreative& creative, engine::Image* plate, engine::Image* picture, engine::Text* title,
                       engine::Text* line, engine::Text* mark);

}  // namespace ads
