/*
 * Registers the tile's fields and its one operation under string names, hides a tile, and turns a
 * clip position into a name to play. A missing entry becomes an empty name, which
 * playFirstAnimation turns down, so the result of clipName can be passed on unchecked.
 */
#include "board/PrefabComponentTiles.hpp"

#include "engine/Log.hpp"

void PrefabComponentTiles::bind(engine::TypeBinder<PrefabComponentTiles>& b) {
    b.field("mainPrefab", &PrefabComponentTiles::mainPrefab);
    b.field("image", &PrefabComponentTiles::image);
    b.field("imBorder", &PrefabComponentTiles::imBorder);
    b.field("clickButton", &PrefabComponentTiles::clickButton);
    b.field("indexbutton", &PrefabComponentTiles::indexbutton);
    b.field("tileText", &PrefabComponentTiles::tileText);
    b.field("animListName", &PrefabComponentTiles::animListName);
    b.op("EndAnimation", &PrefabComponentTiles::EndAnimation);
}

void PrefabComponentTiles::EndAnimation() {
    if (engine::GameObject* root = mainPrefab.get()) root->setActive(false);
}

std::string PrefabComponentTiles::clipName(std::size_t entry) const {
    // With three names, entries 0 to 2 return one; entry 3 is logged and gives an empty name.
    if (entry < animListName.size()) return animListName[entry];
    engine::Log::error("tile " + gameObject().name() + " names no clip at entry " + std::to_string(entry));
    return {};
}

bool playFirstAnimation(engine::GameObject& object, const std::string& clip) {
    if (clip.empty()) return false;
    auto* player = object.getComponentInChildren<engine::Animation>(true);
    if (!player) return false;
    // The true that follows means a player was found and asked, not that it knows the clip.
    player->Play(clip);
    return true;
}
