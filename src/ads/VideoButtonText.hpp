#pragma once
// Fills a rewarded-video button's caption in the current language when it starts.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class VideoButtonText : public engine::Component {
public:
    engine::Ref<engine::Text> caption;

    static void bind(engine::TypeBinder<VideoButtonText>& b);
    void Start() override;
};
