#pragma once
// The component on the root of every tile (letter, decoy and photo): which
// word the tile belongs to, its face, frame and text, whether it is selected,
// and the names of its clips (0 appear or mark, 1 solved, 2 shuffled).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class PrefabComponentTiles : public engine::Component {
public:
    // Word index of decoy letter tiles.
    static constexpr std::int32_t kDecoyIndex = 2019;

    engine::ObjectRef mainPrefab;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> imBorder;
    bool clickButton = false;
    std::int32_t indexbutton = -1;
    engine::Ref<engine::Text> tileText;
    std::vector<std::string> animListName;

    static void bind(engine::TypeBinder<PrefabComponentTiles>& b);

    // Called by the end of the solved clip: hides the tile.
    void EndAnimation();

    // The clip name of entry `entry` of animListName, empty when the template has none.
    std::string clipName(std::size_t entry) const;
};

// Plays `clip` on the first animation player found in `object` or below it
// (hidden ones included, so a hidden tile simply shows nothing); false when
// there is none or the name is empty.
bool playFirstAnimation(engine::GameObject& object, const std::string& clip);
