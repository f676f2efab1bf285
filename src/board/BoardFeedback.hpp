#pragma once
// What the player sees and hears answer each move on the board: a chime and
// the word shown large when it is solved, coins rising from the coin label,
// a shake and a soft sound when the answer field can become no word, a note when a hint
// is refused for want of coins, and the sounds of hints and shuffles. It only
// shows: no state of the board or the save file changes here.
#include <cstdint>
#include <string>

#include "engine/AudioSource.hpp"
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class CreateTextTile;
class GetHints;
class LevelRecap;

class BoardFeedback : public engine::Component {
public:
    engine::ObjectRef solvedBanner;         // shown over the board for a moment, catching no taps
    engine::Ref<engine::Text> solvedWord;   // its label: the word solved
    engine::Ref<engine::Text> coinRise;     // "+N" rising from the coin label
    engine::ObjectRef answerPlate;          // shaken and tinted on a wrong word
    engine::ObjectRef noCoinsBanner;        // the refused hint's note
    engine::Ref<engine::Text> noCoinsText;  // its label
    engine::Ref<engine::AudioSource> wordSound;
    engine::Ref<engine::AudioSource> hintSound;
    engine::Ref<engine::AudioSource> shuffleSound;
    engine::Ref<engine::AudioSource> wrongSound;
    engine::Ref<LevelRecap> recap;        // the victory window's recap of the level
    engine::Ref<engine::Image> hintChip;  // behind the hint label while it shows fragments

    static void bind(engine::TypeBinder<BoardFeedback>& b);
    void Start() override;
    void Update() override;

    // `sound` is the setting the caller has just loaded. On the level's last
    // word the end windows and their sound take over: only the coins rise.
    void wordSolved(const std::string& word, std::int32_t coins, bool lastWord, bool sound);
    // The level is over, by its last word or found so when the board was
    // built: the victory window's recap gets the level's words and coins.
    void levelEnded(std::int32_t coinsPerWord);
    void hintGiven(bool sound);
    void shuffled(bool sound);
    void hintRefused();

private:
    // The answer field is the start of no unsolved word: no more taps can
    // make a word of it.
    static bool answerIsWrong(const CreateTextTile& letters, const std::string& answer);
    // A rewarded-video button of either ad manager is on screen.
    static bool videoOffered();
    static void play(const engine::Ref<engine::AudioSource>& source, bool sound);
    static void showWithClip(engine::GameObject& object, const std::string& clip);

    // The chip follows the hint label: shown with text on it, in the shade its colour needs.
    void keepHintChip();

    engine::Ref<CreateTextTile> letters_;
    engine::Ref<GetHints> hints_;
    std::string lastAnswer_;
    std::string chipText_;  // the hint label's text the chip was last fitted to
};
