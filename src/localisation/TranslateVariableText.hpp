#pragma once
// The game's built-in tables, shared by every scene: the interface texts in
// the seven languages, the per-level tuning numbers and the tile palettes.
// Readers index them directly (m_play[translate], bigHint[indexT],
// color[colorIndex]) and never change them; only the three jagged tables are
// written, by the windows that show them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Platform.hpp"
#include "localisation/Languages.hpp"
#include "localisation/LevelTuning.hpp"

class TranslateVariableText {
public:
    // Language columns in the order of languages::kLanguages.
    static constexpr std::size_t kLanguageCount = languages::kLanguageCount;
    static constexpr std::size_t kLevelCount = levelTuning::kLevelCount;
    static constexpr std::size_t kColorCount = 8;

    using TextRow = std::array<std::string, kLanguageCount>;
    // One row per language; a row is empty until its window writes the table.
    using JaggedTable = std::array<std::vector<std::string>, kLanguageCount>;
    using LevelTable = levelTuning::LevelTable;
    using Palette = std::array<engine::Color, kColorCount>;

    // Language codes of the level content paths and keys of the tagged
    // sources: the columns of languages::kLanguages as strings.
    static const TextRow fileName;
    static const TextRow m_langKey;

    // Start screen, level list, board and hint window.
    static const TextRow m_play;
    static const TextRow m_languageLabel;
    static const TextRow sizetile1;
    static const TextRow sizetile2;
    static const TextRow sizetile3;
    static const TextRow m_chooseLevel;
    static const TextRow m_level;
    static const TextRow m_solved;
    static const TextRow m_of;
    static const TextRow m_help;
    static const TextRow m_free;

    // Windows.
    static const TextRow m_rules;
    static const TextRow m_ok;
    static const TextRow m_nxt;
    static const TextRow pleasewait;
    static const TextRow m_reset;
    static const TextRow m_rate;
    static const TextRow m_eraseWarning;
    static const TextRow m_rate2;
    static const TextRow m_close2;
    static const TextRow m_helpText;
    static const TextRow m_rateInvitationStart2;

    // Praise of the victory window and captions of the three hint buttons
    // (entry 0 "one square", 1 "one word", 2 the shuffle).
    static JaggedTable m_bravoText;
    static JaggedTable m_hbBigText;
    static JaggedTable m_hbSmallText;

    // Called by the victory window each time it starts: writes all seven rows
    // of m_bravoText, replacing whatever they held.
    static void WriteBravoText();
    // Called by the hint window each time it starts: writes all seven rows of
    // m_hbBigText and of m_hbSmallText, replacing whatever they held.
    static void WriteHintButtonTexts();

    // Per level index: coins per solved word, price of the "one square" hint,
    // price of the "one word" hint, and the number of words of the level.
    static constexpr LevelTable getCoinc = levelTuning::tabulate(levelTuning::coinsPerWord);
    static constexpr LevelTable smallHint = levelTuning::tabulate(levelTuning::smallHintPrice);
    static constexpr LevelTable bigHint = levelTuning::tabulate(levelTuning::bigHintPrice);
    static constexpr LevelTable wordsInLevel = levelTuning::tabulate(levelTuning::wordsOfLevel);

    // Paired palettes: one colour index picks the fill of a selected letter
    // tile and the hint button (color) and the matching frame of the selected
    // photo and colour of the hint text (borderColor).
    static constexpr Palette color = {{
        {0.95f, 0.82f, 0.0f, 1.0f},
        {1.0f, 0.32f, 0.0f, 1.0f},
        {0.52f, 0.25f, 1.0f, 1.0f},
        {0.33f, 0.76f, 1.0f, 1.0f},
        {0.0f, 0.8f, 0.29f, 1.0f},
        {0.97f, 0.63f, 0.03f, 1.0f},
        {1.0f, 0.0f, 0.85f, 1.0f},
        {0.13f, 0.37f, 1.0f, 1.0f},
    }};
    static constexpr Palette borderColor = {{
        {0.91f, 0.63f, 0.04f, 1.0f},
        {0.78f, 0.18f, 0.0f, 1.0f},
        {0.29f, 0.07f, 0.69f, 1.0f},
        {0.0f, 0.52f, 0.83f, 1.0f},
        {0.0f, 0.56f, 0.2f, 1.0f},
        {0.82f, 0.45f, 0.0f, 1.0f},
        {0.75f, 0.0f, 0.65f, 1.0f},
        {0.02f, 0.22f, 0.74f, 1.0f},
    }};
    // The frame of a tile that is not selected.
    static constexpr engine::Color grayBorder = {0.83f, 0.83f, 0.83f, 1.0f};
};
