#include "menus/AndroidBackButton.hpp"

#include "engine/Engine.hpp"
#include "menus/Banner.hpp"

void AndroidBackButton::bind(engine::TypeBinder<AndroidBackButton>& b) {
    b.field("numScene", &AndroidBackButton::numScene);
    b.op("GoBack", &AndroidBackButton::GoBack);
}

void AndroidBackButton::Start() { numScene = engine().scenes().activeBuildIndex(); }

void AndroidBackButton::Update() {
    if (engine().keyDown(kBackKey)) GoBack();
}

void AndroidBackButton::GoBack() {
    if (numScene == kStartScreenScene) {
        // In a web page the game stays on the start screen: the page has no
        // way to close itself, and a stopped game would leave it black.
        if (engine().platform().canQuit()) engine().quit();
        return;
    }
    // The first scene has none before it; the key does nothing there.
    if (numScene <= 0) return;
    engine().scenes().loadScene(numScene - 1);
    menus::hideBanner();
}
