#pragma once
// The play board: builds the level in play (grid, letter tiles, decoys,
// photos, hiding what earlier visits solved, shuffle, labels), compares the
// answer field with the level's words every frame and runs the whole solve
// of a word, and the end of the level after its last word.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class GetHints;
class SoundClass;
class CreateTextTile;
class CreateImageTile;
class WindowsPrefab;

class MAINCreatorTiles : public engine::Component {
public:
    // Replaces a solved word in Lname: lower-case Cyrillic, so it never equals
    // an answer built from upper-case fragments.
    static inline const std::string kSolvedMarker = "ррбрр";

    engine::Ref<GetHints> get;
    engine::Ref<SoundClass> sou;
    engine::Ref<CreateTextTile> createText;
    engine::Ref<CreateImageTile> createImage;
    engine::Ref<WindowsPrefab> windowsPrefab;
    SaveValue newsaves;
    std::vector<engine::ObjectRef> TilesContainer;
    static inline std::int32_t colorIndex = 0;
    engine::Ref<engine::Text> lineProgress;
    engine::Ref<engine::Text> LevelName;
    engine::Ref<engine::Text> CoinsCount;
    engine::ObjectRef scroll;

    static void bind(engine::TypeBinder<MAINCreatorTiles>& b);
    void Start() override;
    void Update() override;

    void ContentShuffle();

    // Words solved so far in this level (AC).
    std::int32_t solvedCount() const { return AC; }
    // Entries of the word list, solved ones included.
    std::size_t wordCount() const;
    // The level's last word is solved and the level closed in the save: the
    // lists in the save now belong to the next level, so nothing on this
    // board may charge for or record a hint any more.
    bool levelComplete() const { return levelComplete_; }

private:
    void StartCreate();
    void LINEProgress();
    void StartAnimationTile();
    engine::Sequence EndFalseBlockAnim();

    void setUpGrid();
    // False (one error line naming the file) when the level's content cannot carry a board.
    bool contentIsPlayable() const;
    void solveWord(std::size_t i);
    void completeLevel();
    std::vector<std::int32_t> solvedWordsInRange();
    static void drawColorIndex();

    std::int32_t AC = 0;
    bool levelComplete_ = false;
};
