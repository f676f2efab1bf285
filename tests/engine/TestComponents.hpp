#pragma once
// Components the engine tests put in their scenes: they record what the
// engine does to them in a journal the tests read.
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

namespace engine_test {

// Lines like "Awake A", "Start B", "Hit A 3" in the order things happened.
std::vector<std::string>& journal();
void registerTestComponents();

// Records its life cycle and bound calls; carries a field of every kind.
class Probe : public engine::Component {
public:
    std::string tag;
    int number = 0;
    float ratio = 0;
    bool flag = false;
    engine::Color tint;
    engine::Vec2 offset;
    engine::HAlign side = engine::HAlign::Left;
    std::vector<int> numbers;
    std::vector<float> ratios;
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<engine::Color> tints;
    engine::ObjectRef target;
    std::vector<engine::ObjectRef> targets;
    engine::Ref<engine::Text> label;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Template tile;
    std::vector<engine::Template> tiles;
    engine::Event onFire;
    bool logUpdates = false;
    int goToOnStart = -1;
    int updates = 0;

    static void bind(engine::TypeBinder<Probe>& b);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void onKey(int key) override;

    void Hit();
    void HitInt(int value);
    void HitBool(bool value);
    void HitText(const std::string& value);
    void Hide();
    // Requests scene `value` and goes on working after the request.
    void GoTo(int buildIndex);
    void Keep();
    engine::Sequence Ticks();

private:
    void note(const std::string& what) const;
};

}  // namespace engine_test
