// Random play over all four scenes: taps on whatever takes taps, taps
// anywhere, back keys and idle frames, with the state checked after every
// action. The suite runs a short soak; scripts/soak runs a long one
// (LUMORRA_SOAK_ACTIONS) and prints the heap in use as it goes.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../menus/MenuSceneTest.hpp"
#include "board/BoardContext.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "engine/Widget.hpp"
#include "localisation/LevelTuning.hpp"

using menus_test::MenuSceneTest;

namespace {

// The soak repeats one cycle: act() performs a random action, the save file is read back,
// checkState() compares it with the record from before the action, and the log is searched for
// errors. The new record then becomes the baseline, so a failure points to a single action.
// Language and level are taken before the action, because the action itself may change them. The
// choices all draw from one seeded generator, so a run can be repeated with the same seed and
// action count.
constexpr int kBackKey = 27;

// An unset or empty variable gives the fallback. Text is read as a decimal up to the first other
// character, so "12x" gives 12 and "abc" gives 0.
long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Walks the tree depth first; an inactive object rules out its whole subtree. The break lists an
// object once even if several of its widgets catch taps, so it is not picked more often than
// others.
void collectTappable(const engine::GameObject& object, std::vector<const engine::GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (const engine::Widget* w = c->asWidget(); w && !c->isDestroyed() && w->catchesTaps()) {
            out.push_back(&object);
            break;
        }
    for (const auto& child : object.children()) collectTappable(*child, out);
}

class SoakTest : public MenuSceneTest {
protected:
    // Press and release are queued at the same point before the frame runs, so that one frame
    // receives the complete tap.
    void tapAt(engine::Vec2 p) {
        platform().push({engine::InputEvent::Kind::PointerDown, p.x, p.y, 0});
        platform().push({engine::InputEvent::Kind::PointerUp, p.x, p.y, 0});
        frames(1);
    }

    // On the board: the fragment tiles of a random word tapped in order, as
    // a player spells it (random taps alone seldom do). Empty when not on the board.
    std::string spellAWord(std::mt19937& random) {
        engine::GameObject* boardObject = find("Board");
        MAINCreatorTiles* board = boardObject ? boardObject->getComponent<MAINCreatorTiles>() : nullptr;
        if (!board || board->wordCount() == 0) return {};
        const auto w =
            static_cast<std::int32_t>(std::uniform_int_distribution<std::size_t>(0, board->wordCount() - 1)(random));
        std::vector<engine::GameObject*> tiles;
        for (const engine::ObjectRef& ref : board->TilesContainer)
            if (auto* t = ref.get() ? ref.get()->getComponent<PrefabComponentTiles>() : nullptr;
                t && t->indexbutton == w)
                tiles.push_back(&t->gameObject());
        if (tiles.size() < 2) return {};
        tiles.pop_back();  // the photo
        for (engine::GameObject* tile : tiles)
            if (tile->activeInHierarchy()) tapAt(tile->geometry().worldCenter());
        frames(30);
        return "spell word " + std::to_string(w);
    }

    // One random action; returns what it was, for the failure message.
    std::string act(std::mt19937& random) {
        // On the board, 4 rolls in 10 try to spell a word; an empty result falls through to the
        // ordinary actions.
        if (sceneIndex() == kPlayBoard && std::uniform_int_distribution<int>(0, 9)(random) < 4)
            if (std::string spelled = spellAWord(random); !spelled.empty()) return spelled;
        std::vector<const engine::GameObject*> tappable;
        for (const engine::GameObject* root : engine().scenes().allRoots()) collectTappable(*root, tappable);
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        // Rolls 0 to 59 tap a widget, 60 to 69 a random point, 70 to 77 press back and 78 to 99
        // idle. With nothing tappable, 0 to 59 also become random points.
        if (roll < 60 && !tappable.empty()) {
            const auto* target = tappable[std::uniform_int_distribution<std::size_t>(0, tappable.size() - 1)(random)];
            // Copied before the tap, whose frame may load another scene and destroy the target.
            const std::string name = target->name();
            tapAt(target->geometry().worldCenter());
            return "tap " + name;
        }
        if (roll < 70) {
            const engine::Vec2 p{std::uniform_real_distribution<float>(0, 1080)(random),
                                 std::uniform_real_distribution<float>(0, 1920)(random)};
            tapAt(p);
            return "tap at " + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        if (roll < 78) {
            platform().push({engine::InputEvent::Kind::Key, 0, 0, kBackKey});
            frames(1);
            return "back";
        }
        const int n = std::uniform_int_distribution<int>(1, 60)(random);
        frames(n);
        return std::to_string(n) + " frames";
    }

    // Solved words since `before`: new entries; when the level ended in the
    // action (its lists emptied, progress one further), the rest of its words.
    static std::size_t newlySolved(const SaveValue& before, const SaveValue& after, std::size_t language,
                                   std::size_t level) {
        const auto& was = before.indexSolvedWords[language];
        const auto& is = after.indexSolvedWords[language];
        // The emptied list no longer tells what was solved, so the level's word count does: with 6
        // words and 4 solved before, the action solved 2. A reset sets progress to 0 and does not
        // match here.
        if (after.progress_ended_levels[language] == before.progress_ended_levels[language] + 1) {
            const auto words = static_cast<std::size_t>(levelTuning::wordsOfLevel(static_cast<std::int32_t>(level)));
            return words > was.size() ? words - was.size() : 0;
        }
        // {0, 3} becoming {0, 3, 5} counts 1. If the old list is no longer the start of the new
        // one, as after a reset, all new entries count: {0, 3} becoming {5} also gives 1. The size
        // test comes first because std::equal would otherwise read past the shorter list.
        const bool extends = is.size() >= was.size() && std::equal(was.begin(), was.end(), is.begin());
        return extends ? is.size() - was.size() : is.size();
    }

    // The state after an action, against the state before it. Empty when sound.
    static std::string checkState(const SaveValue& before, const SaveValue& after, std::size_t language,
                                  std::size_t level) {
        for (std::size_t l = 0; l < after.indexSolvedWords.size(); ++l) {
            const auto& solved = after.indexSolvedWords[l];
            if (std::set<std::int32_t>(solved.begin(), solved.end()).size() != solved.size())
                return "a word is solved twice in language " + std::to_string(l);
            const auto words = levelTuning::wordsOfLevel(std::min<std::int32_t>(after.progress_ended_levels[l], 49));
            for (const auto* list : {&after.indexSolvedWords[l], &after.indexTakeHint[l], &after.indexTakeHintSmall[l]})
                for (std::int32_t w : *list)
                    if (w < 0 || w >= words)
                        return "word index " + std::to_string(w) + " outside its level in language " +
                               std::to_string(l);
            if (after.iTHS[l].size() != after.indexTakeHintSmall[l].size())
                return "hint squares and their positions differ in length in language " + std::to_string(l);
        }
        if (after.coins < 0) return "coins below zero";
        // What the action paid and cost: solved words pay, a hint costs its price.
        const auto lvl = static_cast<std::int32_t>(level);
        const std::int32_t paid =
            static_cast<std::int32_t>(newlySolved(before, after, language, level)) * levelTuning::coinsPerWord(lvl);
        const std::int32_t spent = paid - (after.coins - before.coins);
        if (spent != 0 && spent != levelTuning::smallHintPrice(lvl) && spent != levelTuning::bigHintPrice(lvl))
            return "coins went from " + std::to_string(before.coins) + " to " + std::to_string(after.coins) + " with " +
                   std::to_string(paid) + " paid for words";
        return {};
    }
};

}  // namespace

TEST_F(SoakTest, RandomPlayKeepsTheStateSound) {
    const long actions = envNumber("LUMORRA_SOAK_ACTIONS", 1500);
    const long reportEvery = envNumber("LUMORRA_SOAK_REPORT", 0);
    std::mt19937 random(static_cast<std::uint32_t>(envNumber("LUMORRA_SOAK_SEED", 5)));
    launch();
    SaveValue before = stored();
    std::set<int> scenesSeen;
    for (long i = 0; i < actions; ++i) {
        const std::size_t language = board_context::language();
        const std::size_t level = board_context::level();
        const std::string action = act(random);
        if (engine().quitRequested()) restart();
        scenesSeen.insert(sceneIndex());
        SaveValue after;
        if (saveExists()) {
            auto record = SavesXMLLogic::LoadSave();
            ASSERT_TRUE(record) << "the save file became unreadable after action " << i << ": " << action;
            after.apply(std::move(*record));
        }
        const std::string fault = checkState(before, after, language, level);
        ASSERT_TRUE(fault.empty()) << "after action " << i << " (" << action << "): " << fault;
        before = std::move(after);
        for (const auto& line : log_.lines())
            ASSERT_NE(line.level, engine::LogLevel::Error)
                << "after action " << i << " (" << action << "): " << line.text;
        log_.clear();
        if (reportEvery > 0 && i % reportEvery == 0) {
            const struct mallinfo2 heap = mallinfo2();
            // Large blocks are mapped apart from the heap's arena; both count.
            std::cout << "action " << i << " heap in use " << heap.uordblks + heap.hblkhd << " bytes" << std::endl;
        }
    }
    EXPECT_EQ(scenesSeen.size(), 4u) << "random play did not reach every scene";
}
