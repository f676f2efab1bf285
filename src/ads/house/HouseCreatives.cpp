#include "ads/house/HouseCreatives.hpp"

#include <array>

#include "board/BoardContext.hpp"
#include "engine/Widgets.hpp"
#include "localisation/AdsTranslate.hpp"

namespace ads {

namespace {
struct CreativeRow {
    const AdsTranslate::TextRow* title;
    const AdsTranslate::TextRow* line;
    std::string picture;
    engine::Color background;
};

// Pictures of later levels, so a player of the first ones sees what lies ahead;
// backgrounds deep enough for the white texts on them to read at 4.5:1 or better.
const std::array<CreativeRow, 4> kCreatives = {{
    {&AdsTranslate::m_adLevelsTitle, &AdsTranslate::m_adLevelsLine, "content/level_31/image/02", {0.15f, 0.38f, 0.79f, 1}},
    {&AdsTranslate::m_adLanguagesTitle, &AdsTranslate::m_adLanguagesLine, "content/level_18/image/05", {0.0f, 0.46f, 0.35f, 1}},
    {&AdsTranslate::m_adRateTitle, &AdsTranslate::m_adRateLine, "content/level_44/image/01", {0.64f, 0.31f, 0.07f, 1}},
    {&AdsTranslate::m_adTilesTitle, &AdsTranslate::m_adTilesLine, "content/level_12/image/04", {0.51f, 0.25f, 0.88f, 1}},
}};
}  // namespace

std::size_t houseCreativeCount() { return kCreatives.size(); }

HouseCreative houseCreative(std::size_t index) {
    const CreativeRow& row = kCreatives[index % kCreatives.size()];
    const std::size_t lang = board_context::language();
    return {&(*row.title)[lang], &(*row.line)[lang], &AdsTranslate::m_houseAd[lang], &row.picture, row.background};
}

void showHouseCreative(const HouseCreative& c, engine::Image* plate, engine::Image* picture, engine::Text* title,
                       engine::Text* line, engine::Text* mark) {
    if (plate) plate->color = c.background;
    if (picture) picture->picture = *c.picture;
    if (title) title->text = *c.title;
    if (line) line->text = *c.line;
    if (mark) mark->text = *c.mark;
}

}  // namespace ads
