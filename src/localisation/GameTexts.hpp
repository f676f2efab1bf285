#pragma once
// Texts of the game's own moments, beyond the interface tables of
// TranslateVariableText, in the same seven language columns.
#include "localisation/TranslateVariableText.hpp"

struct GameTexts {
    using TextRow = TranslateVariableText::TextRow;

    // Shown on the board when a hint is refused for want of coins: with the
    // way to earn some while a rewarded-video button is shown, alone otherwise.
    static const TextRow m_notEnoughCoinsWatchVideo;
    static const TextRow m_notEnoughCoins;
};
