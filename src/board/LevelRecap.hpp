#pragma once
// The finished level at a glance, in the victory window: each word of the
// level beside its photo, and the coins its words paid.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class LevelRecap : public engine::Component {
public:
    engine::ObjectRef cells;        // the grid the word cells go into
    engine::Template cellTemplate;  // a cell: "Photo" image and "Word" label
    engine::Ref<engine::Text> coinsEarned;
    int columns = 2;
    engine::Vec2 areaSize{820, 560};  // room for the cells; rows share its height
    float tallestCell = 140;
    float shortestCell = 112;  // below it the rows scroll

    static void bind(engine::TypeBinder<LevelRecap>& b);

    // Replaces what an earlier level left. `pictures[i]` is the photo of `words[i]`.
    void fill(const std::vector<std::string>& words, const std::vector<std::string>& pictures, std::int32_t coins);
};
