#pragma once
// The hints of the hint window: "one square" reveals one more fragment of a
// word, "one word" the whole word, and the free shuffle reorders the board.
// A hint marks the word's tiles (frame colour and clip) and writes the
// revealed fragments into hintText; it never types into the answer field.
#include <cstdint>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class MAINCreatorTiles;
class CreateImageTile;
class PrefabComponentTiles;

class GetHints : public engine::Component {
public:
    SaveValue newsaves;
    engine::Ref<MAINCreatorTiles> creatorTiles;
    engine::Ref<CreateImageTile> createImage;
    engine::ObjectRef transformChild;
    engine::Ref<engine::Image> butHint;
    engine::Ref<engine::Text> hintText;
    bool buyHint = false;

    static void bind(engine::TypeBinder<GetHints>& b);

    std::int32_t smalwhatWord() const { return smalwhatWord_; }
    void smalwhatWord(std::int32_t value) { smalwhatWord_ = value; }
    std::int32_t manySlice() const { return manySlice_; }
    void manySlice(std::int32_t value) { manySlice_ = value; }

    void ForBigHint(int _m);
    void BuySmallHint(std::int32_t solved, bool notBuy);
    void BuyBigHint(std::int32_t solved, bool notBuy);
    void ShuffleFree();

    // No word in progress and an empty hint label (a solved word, a photo tap).
    void resetHintInProgress();

private:
    // The board this component sits beside, or nullptr (logged with `what`),
    // also when its level is complete (logged: nothing may be charged then).
    MAINCreatorTiles* liveBoard(const char* what);
    // "one square" on a word whose squares were bought on an earlier visit:
    // shows them again for free, as its photo tap would, so the press buys
    // only the next one. False when nothing is left to buy for it.
    bool resumeBoughtSquares(std::int32_t word, std::size_t lang);
    // The word index of the photo tapped last, or -1 when it names no tile of
    // the level in play or an already solved word.
    std::int32_t tappedPhotoWord(const MAINCreatorTiles& board, std::size_t lang) const;
    void startHintText();
    // The sound of a hint just bought, by the setting the purchase loaded.
    void hintSounded();
    // Frame in the accent's frame colour and the tile's clip 0; with text, its
    // first label's text joins the hint label.
    void markTile(PrefabComponentTiles& tile, bool withText);
    // Scrolls the board so that the hint's first marked tile is in view.
    void bringIntoView(PrefabComponentTiles& tile);

    std::int32_t smalwhatWord_ = -1;
    std::int32_t manySlice_ = 0;
};
