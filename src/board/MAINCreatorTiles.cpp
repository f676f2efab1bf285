#include "board/MAINCreatorTiles.hpp"

#include <algorithm>

#include "ads/AdMAnager.hpp"
#include "board/AccentContrast.hpp"
#include "board/BoardContext.hpp"
#include "board/BoardFeedback.hpp"
#include "board/ChildShuffle.hpp"
#include "board/CreateImageTile.hpp"
#include "board/CreateTextTile.hpp"
#include "board/GetHints.hpp"
#include "board/LevelContentCheck.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "board/WindowsPrefab.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/LevelBulding.hpp"
#include "menus/SoundClass.hpp"
#include "state/SavesXMLLogic.hpp"

namespace {

using T = TranslateVariableText;

constexpr engine::Color kWhite{1, 1, 1, 1};

// Cell size and column count of the grid: big tiles 4 x 240, standard 6 x 160.
constexpr engine::Vec2 kBigCell{240, 240};
constexpr int kBigColumns = 4;
constexpr engine::Vec2 kStandardCell{160, 160};
constexpr int kStandardColumns = 6;

}  // namespace

void MAINCreatorTiles::bind(engine::TypeBinder<MAINCreatorTiles>& b) {
    b.field("get", &MAINCreatorTiles::get);
    b.field("sou", &MAINCreatorTiles::sou);
    b.field("createText", &MAINCreatorTiles::createText);
    b.field("createImage", &MAINCreatorTiles::createImage);
    b.field("windowsPrefab", &MAINCreatorTiles::windowsPrefab);
    b.field("TilesContainer", &MAINCreatorTiles::TilesContainer);
    b.field("lineProgress", &MAINCreatorTiles::lineProgress);
    b.field("LevelName", &MAINCreatorTiles::LevelName);
    b.field("CoinsCount", &MAINCreatorTiles::CoinsCount);
    b.field("scroll", &MAINCreatorTiles::scroll);
    b.sequence("EndFalseBlockAnim", &MAINCreatorTiles::EndFalseBlockAnim);
}

void MAINCreatorTiles::Start() {
    get = engine::Ref<GetHints>(getComponent<GetHints>());
    sou = engine::Ref<SoundClass>(getComponent<SoundClass>());
    createText = engine::Ref<CreateTextTile>(getComponent<CreateTextTile>());
    createImage = engine::Ref<CreateImageTile>(getComponent<CreateImageTile>());
    windowsPrefab = engine::Ref<WindowsPrefab>(getComponent<WindowsPrefab>());
    StartCreate();
    if (LevelBulding::indexT == 0)
        if (WindowsPrefab* windows = windowsPrefab.get())
            windows->ShowWindow(windows->reglamentwindow.get(), "reglamentwindow_anim");
    if (AdMAnager* ads = AdMAnager::instance.get()) ads->RequestBanner();
    // The word's save can succeed where the level's closing save failed; the
    // level then comes back with every word solved and would never end.
    if (wordCount() > 0 &&
        solvedWordsInRange().size() >= static_cast<std::size_t>(T::wordsInLevel[board_context::level()])) {
        engine::Log::info("every word of this level is already solved; closing the level");
        completeLevel();
    }
}

// Solved words keep their slot under kSolvedMarker, so this stays the full number of words as play
// goes on. It is zero when the letter component is absent or the content was refused.
std::size_t MAINCreatorTiles::wordCount() const {
    const CreateTextTile* letters = createText.get();
    return letters ? letters->Lname.size() : 0;
}

void MAINCreatorTiles::drawColorIndex() { colorIndex = engine::Random::range(0, static_cast<int>(T::color.size())); }

void MAINCreatorTiles::setUpGrid() {
    engine::GameObject* grid = scroll.get();
    auto* layout = grid ? grid->getComponentInChildren<engine::GridLayout>(true) : nullptr;
    if (!layout) {
        engine::Log::error("the board's scroll holds no grid layout");
        return;
    }
    const bool big = board_context::bigTiles();
    layout->setCellSize(big ? kBigCell : kStandardCell);
    layout->setColumns(big ? kBigColumns : kStandardColumns);
}

bool MAINCreatorTiles::contentIsPlayable() const {
    const std::size_t level = board_context::level();
    const std::size_t lang = board_context::language();
    const std::string wordList = board_context::wordListPath(level, lang);
    static constexpr std::string_view kTextExtension[] = {".txt"};
    if (!engine().resources().fileOf(wordList, kTextExtension)) {
        engine::Log::error("level content missing: " + wordList + ".txt; the board stays empty");
        return false;
    }
    const std::optional<std::string> text = engine().resources().loadText(wordList);
    // A word list the loader refused (too large to read) has had its line.
    if (!text) return false;
    const std::size_t pictures = engine().resources().listPictures(board_context::pictureFolder(level)).size();
    const std::vector<std::string> problems =
        level_text::checkLanguageContent(static_cast<std::int32_t>(level), lang, *text, pictures);
    if (problems.empty()) return true;
    std::string line = "level content broken in " + wordList + ".txt: ";
    for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
    engine::Log::error(line + "; the board stays empty");
    return false;
}

std::vector<std::int32_t> MAINCreatorTiles::solvedWordsInRange() {
    // The range comes from the words now loaded, so call this only after the letters are created.
    // Before that, a valid entry of the save would be measured against the wrong count.
    return board_context::wordsInRange(newsaves.indexSolvedWords[board_context::language()], wordCount());
}

void MAINCreatorTiles::StartCreate() {
    setUpGrid();
    newsaves.LoadSave();
    const std::size_t lang = board_context::language();
    AC = static_cast<std::int32_t>(newsaves.indexSolvedWords[lang].size());
    TilesContainer.clear();
    drawColorIndex();

    CreateTextTile* letters = createText.get();
    CreateImageTile* photos = createImage.get();
    if (letters && photos && contentIsPlayable()) {
        letters->TEXTCreator();
        photos->IMAGECreator();
    } else if (letters) {
        letters->Lname.clear();
    }

    // A save made for another level or language can name words this level
    // does not have: those entries are left out of the board and its counts.
    const std::size_t words = wordCount();
    const std::size_t stray = board_context::countOutOfRange(newsaves.indexSolvedWords[lang], words) +
                              board_context::countOutOfRange(newsaves.indexTakeHintSmall[lang], words) +
                              board_context::countOutOfRange(newsaves.indexTakeHint[lang], words);
    if (stray > 0) {
        engine::Log::info("the save names " + std::to_string(stray) + " word(s) outside this level's " +
                          std::to_string(words) + " words; they are ignored");
    }
    const std::vector<std::int32_t> solved = solvedWordsInRange();
    AC = static_cast<std::int32_t>(solved.size());
    for (const std::int32_t w : solved) {
        for (const engine::ObjectRef& ref : TilesContainer) {
            engine::GameObject* tile = ref.get();
            auto* component = tile ? tile->getComponent<PrefabComponentTiles>() : nullptr;
            if (component && component->indexbutton == w) tile->setActive(false);
        }
        letters->Lname[static_cast<std::size_t>(w)] = kSolvedMarker;
    }

    ContentShuffle();
    StartAnimationTile();
    LINEProgress();
    engine::setText(CoinsCount, newsaves.LoadSaveCoins());
    engine::setText(LevelName, utf8::toUpper(LevelBulding::translateTextLevel));
}

void MAINCreatorTiles::LINEProgress() {
    const std::size_t lang = board_context::language();
    engine::setText(lineProgress, T::m_solved[lang] + " " + std::to_string(AC) + " " + T::m_of[lang] + " " +
                                      std::to_string(wordCount()));
}

void MAINCreatorTiles::ContentShuffle() {
    // Tiles are looked up by indexbutton and not by their place in the grid, so the shuffle does
    // not disturb the link between tile and word.
    if (engine::GameObject* grid = scroll.get()) shuffleChildren(*grid);
}

void MAINCreatorTiles::StartAnimationTile() {
    for (const engine::ObjectRef& ref : TilesContainer) {
        engine::GameObject* tile = ref.get();
        auto* component = tile ? tile->getComponent<PrefabComponentTiles>() : nullptr;
        // Clip 0 is the one for a board being opened; solveWord() plays clip 1 on the tiles of a
        // solved word.
        if (component) playFirstAnimation(*tile, component->clipName(0));
    }
}

void MAINCreatorTiles::Update() {
    GetHints* hints = get.get();
    if (hints && hints->buyHint) {
        engine::setText(CoinsCount, newsaves.LoadSaveCoins());
        hints->buyHint = false;
    }
    if (CreateImageTile* photos = createImage.get()) {
        if (photos->imageClickStart) photos->ImageMoveStart();
        if (photos->imageClickEnd) photos->ImageMoveEnd();
    }
    CreateTextTile* letters = createText.get();
    if (!letters) return;
    for (std::size_t i = 0; i < letters->Lname.size(); ++i) {
        // Read again for each word: solving one clears the field.
        const std::string& answer = letters->fieldText();
        // An empty answer is no word, even against an empty entry of a broken list.
        if (answer.empty()) break;
        if (letters->Lname[i] == answer) solveWord(i);
    }
}

void MAINCreatorTiles::solveWord(std::size_t i) {
    CreateTextTile& letters = *createText.get();
    CreateImageTile* photos = createImage.get();
    GetHints* hints = get.get();
    const std::size_t lang = board_context::language();
    const std::size_t level = board_context::level();

    // The hinted word is recorded only when it is the word actually spelled;
    // otherwise a bought hint would retire it while the player typed another.
    std::size_t w = i;
    if (photos && photos->usedHint) {
        const std::int32_t hinted = photos->returnIndexButton;
        if (hinted >= 0 && static_cast<std::size_t>(hinted) < letters.Lname.size() &&
            letters.Lname[static_cast<std::size_t>(hinted)] == letters.Lname[i])
            w = static_cast<std::size_t>(hinted);
    }
    const auto solvedIndex = static_cast<std::int32_t>(w);

    drawColorIndex();
    newsaves.LoadSave();
    newsaves.ChangeCoins(T::getCoinc[level]);
    newsaves.indexSolvedWords[lang].push_back(solvedIndex);
    ++AC;
    LINEProgress();
    if (AC == 8 || AC == 18) {
        if (AdMAnager* ads = AdMAnager::instance.get()) {
            ads->ShowFullScreen();
            ads->RequestInterstinal();
        }
    }
    SavesXMLLogic::SavesValues(newsaves);
    engine::setText(CoinsCount, newsaves.LoadSaveCoins());

    for (const engine::ObjectRef& ref : TilesContainer) {
        engine::GameObject* tile = ref.get();
        auto* component = tile ? tile->getComponent<PrefabComponentTiles>() : nullptr;
        if (!component) continue;
        if (component->indexbutton == solvedIndex) {
            if (auto* button = tile->getComponentInChildren<engine::Button>(true)) button->interactable = false;
            playFirstAnimation(*tile, component->clipName(1));
        }
        if (engine::Text* label = component->tileText.get()) accent_contrast::blackOnWhite(*label);
        if (engine::Image* frame = component->imBorder.get()) frame->color = T::grayBorder;
        if (engine::Image* face = component->image.get()) face->color = kWhite;
        component->clickButton = false;
    }

    const std::string solvedText = letters.Lname[w];
    letters.Lname[w] = kSolvedMarker;
    if (photos) photos->usedHint = false;
    if (hints)
        if (engine::Image* button = hints->butHint.get())
            button->color = T::color[static_cast<std::size_t>(colorIndex)];
    letters.clearAnswer();
    CreateImageTile::imIndex = -1;
    if (hints) hints->resetHintInProgress();

    newsaves.LoadSave();
    const bool lastWord =
        !levelComplete_ && solvedWordsInRange().size() >= static_cast<std::size_t>(T::wordsInLevel[level]);
    if (BoardFeedback* feedback = getComponent<BoardFeedback>())
        feedback->wordSolved(solvedText, T::getCoinc[level], lastWord, newsaves.sound);
    if (lastWord) completeLevel();
}

void MAINCreatorTiles::completeLevel() {
    levelComplete_ = true;
    // The board is done: no tile takes a tap from here on, so the decoys'
    // closing fade is never cut and nothing more is typed.
    for (const engine::ObjectRef& ref : TilesContainer)
        if (engine::GameObject* tile = ref.get())
            if (auto* button = tile->getComponentInChildren<engine::Button>(true)) button->interactable = false;
    if (BoardFeedback* feedback = getComponent<BoardFeedback>())
        feedback->levelEnded(T::getCoinc[board_context::level()]);
    if (newsaves.sound)
        if (SoundClass* sound = sou.get()) sound->ClickSound();
    WindowsPrefab* windows = windowsPrefab.get();
    if (windows && !newsaves.rate) windows->ShowWindow(windows->RateWindow.get(), "ratewindow_anim");
    if (windows) windows->ShowWindow(windows->winVictory.get(), "");
    newsaves.DeleteProgress();
    if (AdMAnager* ads = AdMAnager::instance.get()) ads->HideBanner();
    startSequence(EndFalseBlockAnim());
}

engine::Sequence MAINCreatorTiles::EndFalseBlockAnim() {
    co_await engine::wait(1);
    // Read after the wait, not before it, as the grid may be gone by then; the sequence then just
    // ends.
    engine::GameObject* grid = scroll.get();
    if (!grid) co_return;
    // Inactive children are passed over, among them the tiles that StartCreate() hid for words
    // solved earlier.
    for (const auto& child : grid->children())
        if (!child->isDestroyed() && child->activeSelf()) playFirstAnimation(*child, "TextTile4");
}
