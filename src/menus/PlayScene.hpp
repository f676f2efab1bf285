#pragma once
// The start screen's component: the captions of the play and language
// buttons and the choice between standard and big tiles, which it keeps in
// the game state and in the static the board reads.
#include <cstdint>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class PlayScene : public engine::Component {
public:
    SaveValue newsaves;
    engine::Ref<engine::Text> playtext;
    engine::Ref<engine::Text> langtext;
    engine::Ref<engine::Text> chooseSize;
    engine::Ref<engine::Text> normalTile;
    engine::Ref<engine::Text> bigTile;
    engine::Ref<engine::Toggle> smallTiles;
    engine::Ref<engine::Toggle> bigImage;
    // Tile size: 0 standard, 1 big; 1 until the start screen has run.
    static inline std::int32_t sizeTiles = 1;

    static void bind(engine::TypeBinder<PlayScene>& b);

    void Start() override;
    void TogglesmallTiles();
    void TogglebigImage();

private:
    // Stores `size`, copies it into the static and shows it on the toggles.
    void chooseTileSize(std::int32_t size);
};
