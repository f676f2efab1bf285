#include "menus/PlayScene.hpp"

#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

void PlayScene::bind(engine::TypeBinder<PlayScene>& b) {
    b.field("playtext", &PlayScene::playtext);
    b.field("langtext", &PlayScene::langtext);
    b.field("chooseSize", &PlayScene::chooseSize);
    b.field("normalTile", &PlayScene::normalTile);
    b.field("bigTile", &PlayScene::bigTile);
    b.field("smallTiles", &PlayScene::smallTiles);
    b.field("bigImage", &PlayScene::bigImage);
    b.op("TogglesmallTiles", &PlayScene::TogglesmallTiles);
    b.op("TogglebigImage", &PlayScene::TogglebigImage);
}

void PlayScene::Start() {
    newsaves.LoadSave();
    sizeTiles = newsaves.sizeTiles;
    // Only the toggle of the size not chosen is switched; the other keeps
    // the state the scene gives it.
    if (sizeTiles != 0) {
        if (auto* t = smallTiles.get()) t->setIsOn(false);
    } else {
        if (auto* t = bigImage.get()) t->setIsOn(false);
    }

    using T = TranslateVariableText;
    const auto lang = LangList::language();
    engine::setText(langtext, utf8::toLower(T::m_languageLabel[lang]));
    engine::setText(chooseSize, T::sizetile1[lang]);
    engine::setText(normalTile, T::sizetile2[lang]);
    engine::setText(bigTile, T::sizetile3[lang]);
    engine::setText(playtext, T::m_play[lang]);
}

void PlayScene::TogglesmallTiles() { chooseTileSize(0); }

void PlayScene::TogglebigImage() { chooseTileSize(1); }

void PlayScene::chooseTileSize(std::int32_t size) {
    // Loaded afresh before the write, so that fields saved elsewhere since Start are not
    // overwritten with old values.
    newsaves.LoadSave();
    newsaves.sizeTiles = size;
    newsaves.ValueSave();
    sizeTiles = size;
    // setIsOn runs no listener, so these never call back into the toggles' actions.
    if (auto* t = smallTiles.get()) t->setIsOn(size == 0);
    if (auto* t = bigImage.get()) t->setIsOn(size != 0);
}
