#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localisation/AdsTranslate.hpp"

namespace {

// Each text of the ad screens is there in all seven languages, and only
// names and numbers read the same in two of them.
TEST(AdsTranslate, EveryRowHasSevenTexts) {
    struct Row {
        const char* name;
        const AdsTranslate::TextRow& texts;
        std::size_t distinctAtLeast;
    };
    const Row rows[] = {
        {"m_watchVideo", AdsTranslate::m_watchVideo, 7},
        {"m_houseAd", AdsTranslate::m_houseAd, 5},
        {"m_adLevelsTitle", AdsTranslate::m_adLevelsTitle, 7},
        {"m_adLevelsLine", AdsTranslate::m_adLevelsLine, 7},
        {"m_adLanguagesTitle", AdsTranslate::m_adLanguagesTitle, 7},
        {"m_adLanguagesLine", AdsTranslate::m_adLanguagesLine, 7},
        {"m_adRateTitle", AdsTranslate::m_adRateTitle, 7},
        {"m_adRateLine", AdsTranslate::m_adRateLine, 7},
        {"m_adTilesTitle", AdsTranslate::m_adTilesTitle, 7},
        {"m_adTilesLine", AdsTranslate::m_adTilesLine, 7},
        {"m_adClose", AdsTranslate::m_adClose, 7},
        {"m_adCloseNoReward", AdsTranslate::m_adCloseNoReward, 7},
        {"m_adCloseIn", AdsTranslate::m_adCloseIn, 7},
        {"m_adRewardIn", AdsTranslate::m_adRewardIn, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const std::string& text : row.texts) EXPECT_FALSE(text.empty());
        EXPECT_GE(std::set<std::string>(row.texts.begin(), row.texts.end()).size(), row.distinctAtLeast);
    }
    EXPECT_EQ(AdsTranslate::m_watchVideo[0], "watch a video: +10 coins");
    EXPECT_EQ(AdsTranslate::m_watchVideo[2], "смотреть видео: +10 монет");
}

}  // namespace
