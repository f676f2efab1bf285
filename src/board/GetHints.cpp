#include "board/GetHints.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "board/BoardContext.hpp"
#include "board/BoardFeedback.hpp"
#include "board/ChildShuffle.hpp"
#include "board/CreateImageTile.hpp"
#include "board/CreateTextTile.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "menus/Click.hpp"

namespace {

using T = TranslateVariableText;

engine::Color frameColor() { return T::borderColor[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)]; }

bool contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The candidates: the elements of 0..wordCount-1 followed by `lists` that
// occur exactly once, in that order.
std::vector<std::int32_t> singleOccurrences(std::int32_t wordCount,
                                            std::initializer_list<const std::vector<std::int32_t>*> lists) {
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < wordCount; ++i) all.push_back(i);
    for (const auto* list : lists) all.insert(all.end(), list->begin(), list->end());
    // With wordCount 4 and lists {1} and {3} the values are 0 1 2 3 1 3, leaving 0 and 2. A listed
    // value outside the range would occur once and pass as a candidate, so callers filter their
    // lists with wordsInRange first.
    std::map<std::int32_t, int> seen;
    for (const std::int32_t v : all) ++seen[v];
    std::vector<std::int32_t> once;
    for (const std::int32_t v : all)
        if (seen[v] == 1) once.push_back(v);
    return once;
}

// Needs at least one candidate; both callers check before drawing.
std::int32_t drawFrom(const std::vector<std::int32_t>& candidates) {
    return candidates[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
}

PrefabComponentTiles* tileOf(const engine::ObjectRef& ref) {
    engine::GameObject* tile = ref.get();
    return tile ? tile->getComponent<PrefabComponentTiles>() : nullptr;
}

void grey(PrefabComponentTiles& tile) {
    if (engine::Image* frame = tile.imBorder.get()) frame->color = T::grayBorder;
}

void greyAll(const MAINCreatorTiles& board) {
    for (const engine::ObjectRef& ref : board.TilesContainer)
        if (PrefabComponentTiles* tile = tileOf(ref)) grey(*tile);
}

// The tiles of word w, in TilesContainer order: its fragments, then its photo.
std::vector<PrefabComponentTiles*> wordTiles(const MAINCreatorTiles& board, std::int32_t w) {
    // Since the photo comes last, n tiles mean n - 1 fragments, and back() is the photo.
    std::vector<PrefabComponentTiles*> tiles;
    for (const engine::ObjectRef& ref : board.TilesContainer)
        if (PrefabComponentTiles* tile = tileOf(ref); tile && tile->indexbutton == w) tiles.push_back(tile);
    return tiles;
}

}  // namespace

void GetHints::bind(engine::TypeBinder<GetHints>& b) {
    b.field("creatorTiles", &GetHints::creatorTiles);
    b.field("createImage", &GetHints::createImage);
    b.field("transformChild", &GetHints::transformChild);
    b.field("butHint", &GetHints::butHint);
    b.field("hintText", &GetHints::hintText);
    b.field("buyHint", &GetHints::buyHint);
    b.op("ForBigHint", &GetHints::ForBigHint);
    b.op("ShuffleFree", &GetHints::ShuffleFree);
}

// Uses the sound setting in newsaves, so the save must already be loaded.
void GetHints::hintSounded() {
    if (BoardFeedback* feedback = getComponent<BoardFeedback>()) feedback->hintGiven(newsaves.sound);
}

// Zero buys the big hint, any other value the small one; -1 asks for no particular word.
void GetHints::ForBigHint(int _m) {
    if (_m != 0) BuySmallHint(-1, false);
    else BuyBigHint(-1, false);
}

// -1 marks that no word is in progress, which makes the next BuySmallHint choose one.
void GetHints::resetHintInProgress() {
    smalwhatWord_ = -1;
    manySlice_ = 0;
    if (engine::Text* label = hintText.get()) label->text.clear();
}

void GetHints::startHintText() {
    if (engine::Text* label = hintText.get()) {
        label->text.clear();
        label->color = frameColor();
    }
}

// Returns -1 when the tapped photo cannot be a target. imIndex is static and outlives the scene,
// so it may come from another board; an index without tiles here is rejected, as is a word already
// solved.
std::int32_t GetHints::tappedPhotoWord(const MAINCreatorTiles& board, std::size_t lang) const {
    const std::int32_t tapped = CreateImageTile::imIndex;
    if (tapped == -1) return -1;
    if (wordTiles(board, tapped).empty()) {
        engine::Log::info("the photo tapped last (" + std::to_string(tapped) + ") is not on this board");
        return -1;
    }
    if (contains(newsaves.indexSolvedWords[lang], tapped)) return -1;
    return tapped;
}

// Refreshes both component references, which the callers then use, and returns null on a completed
// level. Callers must stop on null, before any coins or saved lists are touched.
MAINCreatorTiles* GetHints::liveBoard(const char* what) {
    creatorTiles = engine::Ref<MAINCreatorTiles>(getComponent<MAINCreatorTiles>());
    createImage = engine::Ref<CreateImageTile>(getComponent<CreateImageTile>());
    MAINCreatorTiles* board = creatorTiles.get();
    if (!board) {
        engine::Log::error(std::string(what) + ": no MAINCreatorTiles beside GetHints");
        return nullptr;
    }
    if (board->levelComplete()) {
        engine::Log::info(std::string(what) + ": the level is complete; nothing is charged, recorded or shuffled");
        return nullptr;
    }
    return board;
}

// Replays the saved squares of a word and tells whether there is more to buy. The free replay also
// restores manySlice_, so a true result lets the caller go on with the next fragment.
bool GetHints::resumeBoughtSquares(std::int32_t word, std::size_t lang) {
    const bool revealed = contains(newsaves.indexTakeHint[lang], word);
    BuySmallHint(word, true);
    newsaves.LoadSave();
    if (CreateImageTile* photos = createImage.get()) {
        photos->usedHint = true;
        photos->returnIndexButton = word;
    }
    // Two tests are needed. Showing the last fragment resets smalwhatWord_, but a big hint stores
    // a position one further: with 3 fragments and a photo it saves 3, and 3 + 1 misses the
    // closing value 3, so the word would seem unfinished.
    if (revealed || smalwhatWord_ != word) {
        engine::Log::info("word " + std::to_string(word) + " is fully revealed; shown again for free");
        return false;
    }
    return true;
}

void GetHints::BuySmallHint(std::int32_t solved, bool notBuy) {
    newsaves.LoadSave();
    MAINCreatorTiles* board = liveBoard("BuySmallHint");
    if (!board) return;
    const std::size_t lang = board_context::language();
    const std::size_t level = board_context::level();
    startHintText();

    if (notBuy) {
        const auto& squares = newsaves.indexTakeHintSmall[lang];
        for (std::size_t j = 0; j < squares.size(); ++j) {
            if (squares[j] != solved) continue;
            smalwhatWord_ = solved;
            manySlice_ = j < newsaves.iTHS[lang].size() ? newsaves.iTHS[lang][j] : 0;
        }
    }

    if (newsaves.coins < T::smallHint[level] && !notBuy) {
        engine::Log::info("SMALL_ увы не хватает денег на покупку этих сраных монет");
        if (BoardFeedback* feedback = getComponent<BoardFeedback>()) feedback->hintRefused();
        return;
    }

    const std::size_t wordCount = board->wordCount();
    const std::vector<std::int32_t> solvedWords =
        board_context::wordsInRange(newsaves.indexSolvedWords[lang], wordCount);
    const std::vector<std::int32_t> squareWords =
        board_context::wordsInRange(newsaves.indexTakeHintSmall[lang], wordCount);
    const std::vector<std::int32_t> wholeWords = board_context::wordsInRange(newsaves.indexTakeHint[lang], wordCount);
    const std::vector<std::int32_t> candidates =
        singleOccurrences(T::wordsInLevel[level], {&solvedWords, &squareWords, &wholeWords});

    if (smalwhatWord_ == -1) {
        const std::int32_t tapped = tappedPhotoWord(*board, lang);
        if ((solved != -1 || !candidates.empty() || notBuy) && (tapped != -1 || !candidates.empty())) {
            smalwhatWord_ = tapped != -1 ? tapped : drawFrom(candidates);
        } else {
            engine::Log::info("Подсказки использованы");
            return;
        }
        // Squares bought on an earlier visit are owned: start from them, never from the first again.
        if (!notBuy && contains(newsaves.indexTakeHintSmall[lang], smalwhatWord_)) {
            if (!resumeBoughtSquares(smalwhatWord_, lang)) return;
            startHintText();
        }
    }

    const bool revealed = contains(newsaves.indexTakeHint[lang], smalwhatWord_);
    const std::vector<PrefabComponentTiles*> tiles = wordTiles(*board, smalwhatWord_);
    const auto n = static_cast<std::int32_t>(tiles.size());
    const std::int32_t m = manySlice_;
    if (n == 0) {
        engine::Log::error("BuySmallHint: word " + std::to_string(smalwhatWord_) + " has no tiles on this board");
        smalwhatWord_ = -1;
        manySlice_ = 0;
        return;
    }

    if (m < n) {
        greyAll(*board);
        bringIntoView(*tiles.front());
        for (std::int32_t k = 0; k <= m; ++k) markTile(*tiles[static_cast<std::size_t>(k)], true);
        markTile(*tiles.back(), false);
    }

    if (!revealed && m == 0 && !notBuy) {
        newsaves.PlusCoins(T::smallHint[level], false);
        newsaves.indexTakeHintSmall[lang].push_back(smalwhatWord_);
        newsaves.iTHS[lang].push_back(m);
        newsaves.ValueSave();
        buyHint = true;
        hintSounded();
    }
    if (m >= 1 && m < n && !notBuy) {
        newsaves.LoadSave();
        for (std::size_t j = 0; j < newsaves.indexTakeHintSmall[lang].size(); ++j)
            if (newsaves.indexTakeHintSmall[lang][j] == smalwhatWord_ && j < newsaves.iTHS[lang].size())
                newsaves.iTHS[lang][j] = m;
        newsaves.PlusCoins(T::smallHint[level], false);
        newsaves.ValueSave();
        buyHint = true;
        hintSounded();
    }

    manySlice_ = m + 1;
    if (m + 1 == n - 1) {
        newsaves.LoadSave();
        // Showing a revealed word again must not list it twice.
        if (!contains(newsaves.indexTakeHint[lang], smalwhatWord_)) {
            newsaves.indexTakeHint[lang].push_back(smalwhatWord_);
            newsaves.ValueSave();
        }
        smalwhatWord_ = -1;
        manySlice_ = 0;
        CreateImageTile::imIndex = -1;
    }
}

void GetHints::BuyBigHint(std::int32_t solved, bool notBuy) {
    newsaves.LoadSave();
    MAINCreatorTiles* board = liveBoard("BuyBigHint");
    if (!board) return;
    const std::size_t lang = board_context::language();
    const std::size_t level = board_context::level();
    startHintText();

    if (newsaves.coins < T::bigHint[level] && !notBuy) {
        engine::Log::info("BIG_ увы не хватает денег на покупку этих сраных монет");
        if (BoardFeedback* feedback = getComponent<BoardFeedback>()) feedback->hintRefused();
        return;
    }

    const std::size_t wordCount = board->wordCount();
    const std::vector<std::int32_t> solvedWords =
        board_context::wordsInRange(newsaves.indexSolvedWords[lang], wordCount);
    const std::vector<std::int32_t> wholeWords = board_context::wordsInRange(newsaves.indexTakeHint[lang], wordCount);
    const std::vector<std::int32_t> candidates = singleOccurrences(T::wordsInLevel[level], {&solvedWords, &wholeWords});
    const std::int32_t tapped = tappedPhotoWord(*board, lang);
    if ((solved == -1 && candidates.empty()) || (tapped == -1 && candidates.empty())) {
        engine::Log::info("Подсказки использованы");
        return;
    }

    const std::int32_t target = tapped != -1 ? tapped : drawFrom(candidates);
    const bool revealed = contains(newsaves.indexTakeHint[lang], target);
    std::int32_t k = 0;
    for (const engine::ObjectRef& ref : board->TilesContainer) {
        PrefabComponentTiles* tile = tileOf(ref);
        if (!tile) continue;
        if (tile->indexbutton == target) {
            if (k == 0) bringIntoView(*tile);
            markTile(*tile, true);
            ++k;
        } else {
            grey(*tile);
        }
    }
    if (k == 0) {
        engine::Log::error("BuyBigHint: word " + std::to_string(target) + " has no tiles on this board");
        return;
    }

    if (!revealed) {
        newsaves.PlusCoins(T::bigHint[level], false);
        if (CreateImageTile* photos = createImage.get()) {
            photos->usedHint = true;
            photos->returnIndexButton = target;
        }
        auto& squares = newsaves.indexTakeHintSmall[lang];
        auto& positions = newsaves.iTHS[lang];
        const auto last = std::find(squares.rbegin(), squares.rend(), target);
        if (last == squares.rend()) {
            squares.push_back(target);
            positions.push_back(k - 1);
        } else {
            const auto j = static_cast<std::size_t>(std::distance(squares.begin(), last.base()) - 1);
            if (j < positions.size()) positions[j] = k - 1;
        }
        newsaves.indexTakeHint[lang].push_back(target);
        newsaves.ValueSave();
        buyHint = true;
        hintSounded();
    }
    smalwhatWord_ = -1;
    manySlice_ = 0;
    CreateImageTile::imIndex = -1;
}

void GetHints::ShuffleFree() {
    if (!liveBoard("ShuffleFree")) return;
    engine::GameObject* container = transformChild.get();
    if (!container) {
        engine::Log::error("ShuffleFree: transformChild is not set");
        return;
    }
    shuffleChildren(*container);
    // No save is loaded on this path, so the sound setting comes from Click, not newsaves.
    if (BoardFeedback* feedback = getComponent<BoardFeedback>()) feedback->shuffled(Click::souStatus);
    for (const auto& child : container->children()) {
        // Destroyed children can still be in the list and must not be animated.
        if (child->isDestroyed()) continue;
        auto* tile = child->getComponentInChildren<PrefabComponentTiles>(true);
        if (tile) playFirstAnimation(*child, tile->clipName(2));
    }
}

// Before its mark clip shrinks it, so the whole tile comes into view.
void GetHints::bringIntoView(PrefabComponentTiles& tile) { engine().scrollIntoView(tile.gameObject()); }

// Text is appended, never replaced: callers clear the label first and pass the fragments in
// reading order.
void GetHints::markTile(PrefabComponentTiles& tile, bool withText) {
    if (engine::Image* frame = tile.imBorder.get()) frame->color = frameColor();
    playFirstAnimation(tile.gameObject(), tile.clipName(0));
    if (!withText) return;
    const auto* label = tile.gameObject().getComponentInChildren<engine::Text>(true);
    engine::Text* hint = hintText.get();
    if (label && hint) hint->text += label->text;
}
