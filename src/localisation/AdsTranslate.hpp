#pragma once
// The texts of the advertising screens in the seven languages, in the column
// order of TranslateVariableText: the rewarded-video button's caption and the
// house network's own creatives and controls.
#include "localisation/TranslateVariableText.hpp"

struct AdsTranslate {
    using TextRow = TranslateVariableText::TextRow;

    // The caption of the rewarded-video buttons.
    static const TextRow m_watchVideo;

    // The house creatives: heading and line of each card.
    static const TextRow m_houseAd;        // the small mark on every house creative
    static const TextRow m_adLevelsTitle;  // the levels' pictures
    static const TextRow m_adLevelsLine;
    static const TextRow m_adLanguagesTitle;  // another language
    static const TextRow m_adLanguagesLine;
    static const TextRow m_adRateTitle;  // a "rate us" card
    static const TextRow m_adRateLine;
    static const TextRow m_adTilesTitle;  // big tiles, for a player on standard ones
    static const TextRow m_adTilesLine;

    // Controls of the full-screen ads.
    static const TextRow m_adClose;
    static const TextRow m_adCloseNoReward;  // the rewarded spot's close before its end
    static const TextRow m_adCloseIn;        // followed by the seconds left
    static const TextRow m_adRewardIn;       // followed by the seconds left
};
