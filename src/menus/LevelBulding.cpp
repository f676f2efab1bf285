#include "menus/LevelBulding.hpp"

#include <algorithm>

#include "board/BoardContext.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/Click.hpp"
#include "menus/LevelContent.hpp"

void LevelBulding::bind(engine::TypeBinder<LevelBulding>& b) {
    b.field("LContent", &LevelBulding::LContent);
    b.field("LPrefs", &LevelBulding::LPrefs);
    b.field("pleasewait", &LevelBulding::pleasewait);
    b.field("chooselevel", &LevelBulding::chooselevel);
    b.field("NumberLevels", &LevelBulding::NumberLevels);
    b.field("color", &LevelBulding::color);
    b.field("childrenimage", &LevelBulding::childrenimage);
    b.op("RebuildList", &LevelBulding::RebuildList);
}

void LevelBulding::Start() {
    buildButtons();
    if (auto* heading = chooselevel.get())
        heading->text = utf8::toLower(TranslateVariableText::m_chooseLevel[LangList::language()]);
}

void LevelBulding::RebuildList() {
    if (engine::GameObject* content = LContent.get()) {
        // destroy() detaches each button, so walk a copy of the list.
        const std::vector<std::shared_ptr<engine::GameObject>> buttons(content->children().begin(),
                                                                       content->children().end());
        for (const auto& button : buttons) button->destroy();
    }
    buildButtons();
}

void LevelBulding::buildButtons() {
    newsaves.LoadSave();
    // Every level needs its colour, its picture and its row of the tables;
    // a scene asking for more gets the levels it can describe.
    const int describable =
        static_cast<int>(std::min({color.size(), childrenimage.size(), TranslateVariableText::kLevelCount}));
    if (NumberLevels > describable) {
        engine::Log::error("NumberLevels " + std::to_string(NumberLevels) + " exceeds the " +
                           std::to_string(describable) + " levels the list has colours, pictures and tables for");
    }
    const int levels = std::min(NumberLevels, describable);
    for (int a = 0; a < levels; ++a) InstantiateLevel(a);
    scrollToCurrentLevel();
}

void LevelBulding::InstantiateLevel(int a) {
    engine::GameObject* object =
        engine().instantiate(LPrefs, LContent.get(), engine::InstanceMode::TakeContainerLayout);
    if (!object) return;
    auto* button = object->getComponent<LevelContent>();
    if (!button) {
        engine::Log::error("the level button template carries no LevelContent on its root");
        return;
    }
    const auto lang = LangList::language();
    const auto level = static_cast<std::size_t>(a);

    if (auto* title = button->namesbutton.get())
        title->text = TranslateVariableText::m_level[lang] + " " + std::to_string(a + 1);
    button->count = a;
    auto* slider = button->sliderlevelbutton.get();
    if (slider) slider->maxValue = static_cast<float>(TranslateVariableText::wordsInLevel[level]);

    // The template's images in hierarchy order: the plate first, the
    // overlay second and the picture fourth among those shown.
    const std::int32_t progress = newsaves.progress_ended_levels[lang];
    std::vector<engine::Image*> images = object->getComponentsInChildren<engine::Image>();
    engine::Image* overlay = images.size() > 1 ? images[1] : nullptr;
    if (a == progress) {
        // As the board counts them: only entries that name a word of this level.
        const auto words = static_cast<std::size_t>(TranslateVariableText::wordsInLevel[level]);
        const auto solved = board_context::wordsInRange(newsaves.indexSolvedWords[lang], words);
        if (slider) slider->value = static_cast<float>(solved.size());
        button->isclick = true;
    } else if (a < progress) {
        if (slider) slider->value = slider->maxValue;
        if (auto* mark = button->check.get()) mark->gameObject().setActive(true);
        if (overlay) {
            overlay->gameObject().setActive(true);
            overlay->color = {0, 0, 0, 0};
            overlay->borderColor = {0, 0, 0, 0};  // the current level's mark is a ring: clear it too
        }
        if (auto* lock = button->s_lock.get()) lock->setActive(false);
        if (auto* control = button->level.get()) control->interactable = false;
        button->isclick = true;
    } else {
        if (overlay) overlay->gameObject().setActive(false);
        if (auto* lock = button->s_lock.get()) lock->setActive(true);
        if (auto* control = button->level.get()) control->interactable = false;
        button->isclick = false;
    }

    images = object->getComponentsInChildren<engine::Image>();
    if (!images.empty()) images[0]->color = color[level];
    if (images.size() > 3) images[3]->picture = childrenimage[level];

    if (auto* control = button->level.get()) {
        engine::Ref<LevelBulding> self(this);
        engine::Ref<LevelContent> target(button);
        control->onClick.addListener([self, target] {
            LevelBulding* list = self.get();
            LevelContent* pressed = target.get();
            if (list && pressed) list->EnterLevel(*pressed);
        });
    }
}

void LevelBulding::scrollToCurrentLevel() {
    engine::GameObject* content = LContent.get();
    if (!content) return;
    const std::int32_t current = newsaves.progress_ended_levels[LangList::language()];
    // With every level done, the last one is where the player left off.
    const auto shown = static_cast<std::int32_t>(content->childCount());
    if (shown == 0) return;
    engine::GameObject* button = content->child(static_cast<std::size_t>(std::clamp(current, 0, shown - 1)));
    for (engine::GameObject* o = content; o; o = o->parent()) {
        auto* view = o->getComponent<engine::ScrollView>();
        if (!view) continue;
        // The current level's row in the middle of the view, as far as the
        // list's ends allow (the offset is clamped at layout).
        const engine::Rect r = button->worldRect();
        const engine::Rect v = view->viewportRect();
        view->scrollBy((r.y + r.h * 0.5f) - (v.y + v.h * 0.5f));
        return;
    }
}

void LevelBulding::EnterLevel(LevelContent& button) {
    // The save file decides, not the button's look: a list built before a
    // reset (or any other change of progress) must not open another level.
    newsaves.LoadSave();
    const std::int32_t current = newsaves.progress_ended_levels[LangList::language()];
    if (button.count != current) {
        engine::Log::info("level " + std::to_string(button.count + 1) + " is not the current level (" +
                          std::to_string(current + 1) + "); the tap is refused");
        return;
    }
    indexT = button.count;
    if (auto* title = button.namesbutton.get()) translateTextLevel = title->text;
    Click::ClickSou();
    if (auto* overlay = pleasewait.get()) overlay->setActive(true);
    if (button.isclick) engine().scenes().loadScene(kPlayScene);
}
