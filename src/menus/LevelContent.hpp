#pragma once
// The component of one level button (the root of the level button template,
// beside its Button): the parts the level list sets up for its look.
#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class LevelContent : public engine::Component {
public:
    engine::Ref<engine::Text> namesbutton;          // the title, "level 1"
    engine::ObjectRef s_lock;                       // the lock sign
    engine::Ref<engine::Slider> sliderlevelbutton;  // solved words of the level
    engine::Ref<engine::Button> level;
    engine::Ref<engine::Image> check;  // completed mark, hidden in the template
    int count = 0;                     // the level index
    bool isclick = false;              // a tap enters the level

    static void bind(engine::TypeBinder<LevelContent>& b);
};
