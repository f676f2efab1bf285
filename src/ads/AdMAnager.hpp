#pragma once
// The primary ad manager as the board sees it: one live instance, reached
// through `instance`, and the four calls the board makes. The ad network
// itself joins later; until then each call only notes itself in the debug
// log, and while no scene holds the component `instance` stays empty, so the
// board's calls through it do nothing.
#include "engine/Registry.hpp"

class AdMAnager : public engine::Component {
public:
    static inline engine::Ref<AdMAnager> instance;

    static void bind(engine::TypeBinder<AdMAnager>& b);

    void Awake() override;
    void OnDestroy() override;

    void RequestBanner();
    void ShowFullScreen();
    void RequestInterstinal();
    void HideBanner();
};
