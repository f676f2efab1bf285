#pragma once
// The rating window: its texts in the current language, and the accept
// button that records the rating and opens the game's store page.
#include <string>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class RateWindow : public engine::Component {
public:
    engine::Ref<engine::Text> uppanel;
    engine::Ref<engine::Text> reglament;
    engine::Ref<engine::Text> rate;
    engine::Ref<engine::Text> glose;
    engine::ObjectRef iwindow;  // carries the animation player of the opening clip
    SaveValue newsaves;
    // The game's identifier in the app store; the build sets the default.
    std::string openurl = kDefaultAppId;

    static const char* const kDefaultAppId;
    // The store page of an app: a secure address on the build's store host.
    static std::string storePageAddress(const std::string& appId);

    static void bind(engine::TypeBinder<RateWindow>& b);

    void Start() override;
    void OpenUrl();
};
