#include "board/BoardFeedback.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "ads/AdMAnager.hpp"
#include "ads/RewardButton.hpp"
#include "ads/VideoAdsManager.hpp"
#include "board/AccentContrast.hpp"
#include "board/BoardContext.hpp"
#include "board/CreateImageTile.hpp"
#include "board/CreateTextTile.hpp"
#include "board/GetHints.hpp"
#include "board/LevelRecap.hpp"
#include "board/LevelText.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "engine/Animation.hpp"
#include "engine/Engine.hpp"
#include "localisation/GameTexts.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/Click.hpp"

void BoardFeedback::bind(engine::TypeBinder<BoardFeedback>& b) {
    b.field("solvedBanner", &BoardFeedback::solvedBanner);
    b.field("solvedWord", &BoardFeedback::solvedWord);
    b.field("coinRise", &BoardFeedback::coinRise);
    b.field("answerPlate", &BoardFeedback::answerPlate);
    b.field("noCoinsBanner", &BoardFeedback::noCoinsBanner);
    b.field("noCoinsText", &BoardFeedback::noCoinsText);
    b.field("wordSound", &BoardFeedback::wordSound);
    b.field("hintSound", &BoardFeedback::hintSound);
    b.field("shuffleSound", &BoardFeedback::shuffleSound);
    b.field("wrongSound", &BoardFeedback::wrongSound);
    b.field("recap", &BoardFeedback::recap);
    b.field("hintChip", &BoardFeedback::hintChip);
}

void BoardFeedback::Start() {
    letters_ = engine::Ref<CreateTextTile>(getComponent<CreateTextTile>());
    hints_ = engine::Ref<GetHints>(getComponent<GetHints>());
}

void BoardFeedback::play(const engine::Ref<engine::AudioSource>& source, bool sound) {
    if (engine::AudioSource* player = source.get(); player && sound) player->Play();
}

// An object without an Animation is still made active, just with no clip.
void BoardFeedback::showWithClip(engine::GameObject& object, const std::string& clip) {
    object.setActive(true);
    if (auto* player = object.getComponent<engine::Animation>()) {
        // Each moment starts its clip again, even while the last one still runs.
        player->Stop();
        player->Play(clip);
    }
}

void BoardFeedback::wordSolved(const std::string& word, std::int32_t coins, bool lastWord, bool sound) {
    if (engine::Text* rise = coinRise.get()) {
        rise->text = "+" + std::to_string(coins);
        showWithClip(rise->gameObject(), "CoinRise");
    }
    if (lastWord) return;
    play(wordSound, sound);
    if (engine::Text* label = solvedWord.get()) label->text = word;
    if (engine::GameObject* banner = solvedBanner.get()) showWithClip(*banner, "WordSolvedBanner");
}

void BoardFeedback::levelEnded(std::int32_t coinsPerWord) {
    LevelRecap* shown = recap.get();
    if (!shown) return;
    // The board's own list holds only markers by now: read the level's words again.
    const std::size_t level = board_context::level();
    const std::optional<std::string> list =
        engine().resources().loadText(board_context::wordListPath(level, board_context::language()));
    const std::vector<std::string> words = level_text::parseWordList(list.value_or(""));
    const CreateImageTile* photos = getComponent<CreateImageTile>();
    shown->fill(words, photos ? photos->Limage : std::vector<std::string>{},
                coinsPerWord * static_cast<std::int32_t>(words.size()));
}

void BoardFeedback::hintGiven(bool sound) { play(hintSound, sound); }

void BoardFeedback::shuffled(bool sound) { play(shuffleSound, sound); }

bool BoardFeedback::videoOffered() {
    const AdMAnager* primary = AdMAnager::instance.get();
    const VideoAdsManager* second = VideoAdsManager::instance.get();
    return (primary && ads::rewardButtonShown(primary->VIDEOButtons)) ||
           (second && ads::rewardButtonShown(second->VIDEOButtons));
}

void BoardFeedback::hintRefused() {
    // The way to earn coins is named only while its button is there to press.
    const GameTexts::TextRow& note =
        videoOffered() ? GameTexts::m_notEnoughCoinsWatchVideo : GameTexts::m_notEnoughCoins;
    if (engine::Text* label = noCoinsText.get()) label->text = note[board_context::language()];
    if (engine::GameObject* banner = noCoinsBanner.get()) showWithClip(*banner, "NoCoinsNote");
}

bool BoardFeedback::answerIsWrong(const CreateTextTile& letters, const std::string& answer) {
    bool anyUnsolved = false;
    for (const std::string& word : letters.Lname) {
        if (word == MAINCreatorTiles::kSolvedMarker) continue;
        anyUnsolved = true;
        // Fragments are whole characters, so a start in bytes is a start in characters.
        if (word.starts_with(answer)) return false;
    }
    return anyUnsolved;
}

// Runs each frame, so it changes the active state only when it differs and works out colour and
// width only for a new text. The chip is shown exactly while the hint label has text.
void BoardFeedback::keepHintChip() {
    engine::Image* chip = hintChip.get();
    const GetHints* hints = hints_.get();
    const engine::Text* label = hints ? hints->hintText.get() : nullptr;
    if (!chip || !label) return;
    const bool wanted = !label->text.empty();
    if (chip->gameObject().activeSelf() != wanted) chip->gameObject().setActive(wanted);
    if (!wanted || label->text == chipText_) return;
    chipText_ = label->text;
    chip->color = accent_contrast::chipFor(static_cast<std::size_t>(MAINCreatorTiles::colorIndex));
    // As wide as the fragments need (bold capitals run about 0.7 of the font
    // size), with room at both ends, never wider than the label's row.
    constexpr float kCapitalWidth = 0.7f, kEnds = 72;
    const float rowWidth = label->gameObject().geometry().layoutRect.w;
    // Ten characters at font size 40 need 10 * 0.7 * 40 + 72 = 352 units; in a row 300 wide the
    // chip stops at 300.
    const float wide = static_cast<float>(utf8::length(label->text)) * kCapitalWidth * label->fontSize + kEnds;
    // Starts from the current size so that the height stays as placed.
    engine::Vec2 size = chip->gameObject().placement().size;
    size.x = std::min(rowWidth, wide);
    chip->gameObject().setSize(size);
}

void BoardFeedback::Update() {
    keepHintChip();
    const CreateTextTile* letters = letters_.get();
    if (!letters) return;
    // Read every frame: compared in place, copied only when it changed.
    const std::string& answer = letters->fieldText();
    if (answer == lastAnswer_) return;
    lastAnswer_ = answer;
    if (answer.empty() || !answerIsWrong(*letters, answer)) return;
    if (engine::GameObject* plate = answerPlate.get()) showWithClip(*plate, "AnswerWrong");
    play(wrongSound, Click::souStatus);
}
