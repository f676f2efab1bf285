/*
 * Exposes a level button's parts and state under string names; LevelBulding::InstantiateLevel
 * fills them in for each button it builds.
 */
#include "menus/LevelContent.hpp"

void LevelContent::bind(engine::TypeBinder<LevelContent>& b) {
    b.field("namesbutton", &LevelContent::namesbutton);
    b.field("s_lock", &LevelContent::s_lock);
    b.field("sliderlevelbutton", &LevelContent::sliderlevelbutton);
    b.field("level", &LevelContent::level);
    b.field("check", &LevelContent::check);
    b.field("count", &LevelContent::count);
    b.field("isclick", &LevelContent::isclick);
}
