#pragma once
// Texts of the game's own moments, beyond the interface tables of
// TranslateVariableText, in the same seven language columns.
#include "localisation/TranslateVariableText.hpp"

struct GameTexts {
    using TextRow = TranslateVariableText::TextRow;

    // Shown on the board when a hint is refused for want of coins, with the
    // way to earn some.
    static const TextRow m_notEnoughCoins;
};
