/*
 * Passes the given build index to the scene loader, after hiding the banner or clearing the
 * language choice where the action asks for it.
 */
#include "localisation/LoadScene.hpp"

#include "engine/Engine.hpp"
#include "menus/Banner.hpp"

void LoadScene::bind(engine::TypeBinder<LoadScene>& b) {
    b.op("Loadingnext", &LoadScene::Loadingnext);
    b.op("AdLoadingnext", &LoadScene::AdLoadingnext);
    b.op("LoadingLangScene", &LoadScene::LoadingLangScene);
}

void LoadScene::Loadingnext(int i) { engine().scenes().loadScene(i); }

void LoadScene::AdLoadingnext(int i) {
    menus::hideBanner();
    engine().scenes().loadScene(i);
}

void LoadScene::LoadingLangScene(int i) {
    // Loaded first so that saving changes only the language and keeps the other stored values.
    newsaves.LoadSave();
    // LangList::Start takes -1 as no choice and shows its list.
    newsaves.languageCount = -1;
    newsaves.ValueSave();
    engine().scenes().loadScene(i);
}
