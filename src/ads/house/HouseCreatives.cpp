#include "ads/house/HouseCreatives.hpp"

#include <algorithm>
#include <array>

#include "board/BoardContext.hpp"
#include "board/ContentPaths.hpp"
#include "engine/Widgets.hpp"
#include "localisation/AdsTranslate.hpp"
#include "localisation/LangList.hpp"

namespace ads {

namespace {
struct CreativeRow {
    const AdsTranslate::TextRow* title;
    const AdsTranslate::TextRow* line;
    std::string picture;
    engine::Color background;
    // Whether the card is true for the player now; nullptr: for every player.
    bool (*truthful)() = nullptr;
};

bool onStandardTiles() { return !board_context::bigTiles(); }

// Pictures of later levels, so a player of the first ones sees what lies ahead;
// backgrounds deep enough for the white texts on them to read at 4.5:1 or better.
// A card claims only what the game does for every player it is shown to:
// "try big tiles" goes only to a player on standard tiles.
const std::array<CreativeRow, 4> kCreatives = {{
    {&AdsTranslate::m_adLevelsTitle,
     &AdsTranslate::m_adLevelsLine,
     content_paths::resource(content_paths::picture(31, 2)),
     {0.15f, 0.38f, 0.79f, 1}},
    {&AdsTranslate::m_adLanguagesTitle,
     &AdsTranslate::m_adLanguagesLine,
     content_paths::resource(content_paths::picture(18, 5)),
     {0.0f, 0.46f, 0.35f, 1}},
    {&AdsTranslate::m_adRateTitle,
     &AdsTranslate::m_adRateLine,
     content_paths::resource(content_paths::picture(44, 1)),
     {0.64f, 0.31f, 0.07f, 1}},
    {&AdsTranslate::m_adTilesTitle,
     &AdsTranslate::m_adTilesLine,
     content_paths::resource(content_paths::picture(12, 4)),
     {0.51f, 0.25f, 0.88f, 1},
     &onStandardTiles},
}};

bool truthful(const CreativeRow& row) { return !row.truthful || row.truthful(); }
}  // namespace

std::size_t houseCreativeCount() {
    return static_cast<std::size_t>(std::count_if(kCreatives.begin(), kCreatives.end(), truthful));
}

HouseCreative houseCreative(std::size_t index) {
    // The cards for this player, in table order; the first always is one.
    std::size_t left = index % std::max<std::size_t>(1, houseCreativeCount());
    const CreativeRow* chosen = &kCreatives.front();
    for (const CreativeRow& candidate : kCreatives) {
        if (!truthful(candidate)) continue;
        if (left == 0) {
            chosen = &candidate;
            break;
        }
        --left;
    }
    const CreativeRow& row = *chosen;
    const std::size_t lang = LangList::language();
    return {&(*row.title)[lang], &(*row.line)[lang], &AdsTranslate::m_houseAd[lang], &row.picture, row.background};
}

void showHouseCreative(const HouseCreative& c, engine::Image* plate, engine::Image* picture, engine::Text* title,
                       engine::Text* line, engine::Text* mark) {
    // Only the widgets may be null. The creative's four text pointers are followed unchecked, so
    // pass one filled by houseCreative, not a default-built one.
    if (plate) plate->color = c.background;
    if (picture) picture->picture = *c.picture;
    if (title) title->text = *c.title;
    if (line) line->text = *c.line;
    if (mark) mark->text = *c.mark;
}

}  // namespace ads
