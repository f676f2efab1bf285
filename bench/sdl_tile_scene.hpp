/*
 * Builds a repeatable drawing load for timing a renderer: the same frame number gives the same
 * commands. The constructor fills the strings once, and each call to frame rebuilds one shared
 * command list that points at those strings instead of copying them. The returned list therefore
 * holds only until the next call, and the scene must outlive any use of it.
 */
#pragma once
// A draw list shaped like the play board: a background, a title, and a
// scrolling grid of 80 tiles (rounded plates with borders, 20 photo tiles,
// 60 letter tiles with labels) inside a clip, with 20 tiles animated.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Platform.hpp"

namespace sdl_bench {

class TileScene {
public:
    static constexpr int kTiles = 80;
    static constexpr int kPhotos = 20;
    static constexpr int kAnimated = 20;

    TileScene() {
        background_ = "pictures/background";
        title_ = "Уровень 1 — Niveau 1";
        answer_ = "ПРИВЕТ";
        for (int i = 0; i < kPhotos; ++i) photos_.push_back("pictures/photo_" + std::to_string(i));
        const char* fragments[] = {"ПР", "ИВ", "ЕТ", "СЛ", "ОВ", "О", "ÉT", "É", "ZO", "ËL", "КА", "ДО"};
        for (int i = 0; i < kTiles - kPhotos; ++i) letters_.push_back(fragments[i % 12]);
        // A frame needs 165 commands: three before the clip, the push, two for each of 80 tiles,
        // and the pop. The 256 reserved here mean the list never regrows while frames are built.
        commands_.reserve(kTiles * 3 + 16);
    }

    const std::vector<std::string>& photos() const { return photos_; }
    const std::string& background() const { return background_; }

    // The commands of frame `frame`: animated tiles pulse, turn and fade.
    const std::vector<engine::DrawCommand>& frame(int frame) {
        using engine::DrawCommand;
        // Clearing keeps the capacity, so refilling the list takes no new storage for it.
        commands_.clear();
        DrawCommand back;
        back.kind = DrawCommand::Kind::Picture;
        back.rect = {0, 0, 1080, 1920};
        back.resource = &background_;
        commands_.push_back(back);
        DrawCommand title;
        title.kind = DrawCommand::Kind::Text;
        title.rect = {40, 40, 1000, 120};
        title.resource = &title_;
        title.fontSize = 64;
        title.bold = true;
        commands_.push_back(title);
        // Copied from the title, so the kind, font size and bold flag carry over.
        DrawCommand answer = title;
        answer.rect = {40, 1700, 1000, 140};
        answer.resource = &answer_;
        answer.color = {1, 0.9f, 0.4f, 1};
        commands_.push_back(answer);

        DrawCommand clip;
        clip.kind = DrawCommand::Kind::PushClip;
        clip.rect = {20, 200, 1040, 1460};
        commands_.push_back(clip);
        const float cell = 1040.0f / 7;
        // Runs from 0 to 119 and then jumps back to 0, so grid positions repeat every 120 frames.
        float scroll = static_cast<float>(frame % 120);  // the grid scrolls slowly
        int photo = 0, letter = 0;
        for (int i = 0; i < kTiles; ++i) {
            // The offset of 7 per tile index keeps the animated tiles out of step; one full swing
            // takes about 63 frames.
            float phase = static_cast<float>(frame + i * 7) * 0.1f;
            bool animated = i % (kTiles / kAnimated) == 0;
            float pulse = animated ? 1 + 0.08f * std::sin(phase) : 1;
            float size = (cell - 10) * pulse;
            float cx = 20 + cell * static_cast<float>(i % 7) + cell / 2;
            // Twelve rows of about 149 units overrun the 1460-unit clip, so the lowest tiles are
            // still issued although the clip hides them.
            float cy = 200 + cell * static_cast<float>(i / 7) + cell / 2 - scroll;
            engine::Rect rect{cx - size / 2, cy - size / 2, size, size};

            DrawCommand tile;
            tile.kind = DrawCommand::Kind::Plate;
            tile.rect = rect;
            tile.cornerRadius = 24;
            tile.borderWidth = 6;
            // Alpha swings between 0.2 and 1 on animated tiles, and the label below reuses it to
            // fade with its plate.
            tile.color = {0.95f, 0.93f, 0.86f, animated ? 0.6f + 0.4f * std::cos(phase) : 1};
            tile.borderColor = {0.2f, 0.5f, 0.8f, 1};
            tile.rotationDegrees = animated ? 10 * std::sin(phase) : 0;
            commands_.push_back(tile);

            // Photos take indices 1, 5, 9 up to 77, while animated tiles take 0, 4, 8 up to 76, so
            // no photo tile is ever animated.
            bool isPhoto = i % (kTiles / kPhotos) == 1;
            if (isPhoto && photo < kPhotos) {
                DrawCommand picture;
                picture.kind = DrawCommand::Kind::Picture;
                picture.rect = {rect.x + 8, rect.y + 8, rect.w - 16, rect.h - 16};
                picture.cornerRadius = 18;
                picture.rotationDegrees = tile.rotationDegrees;
                picture.resource = &photos_[static_cast<std::size_t>(photo++)];
                commands_.push_back(picture);
            } else {
                DrawCommand label;
                label.kind = DrawCommand::Kind::Text;
                label.rect = rect;
                label.rotationDegrees = tile.rotationDegrees;
                label.fontSize = 60;
                label.bold = true;
                label.color = {0.1f, 0.1f, 0.15f, tile.color.a};
                label.resource = &letters_[static_cast<std::size_t>(letter++ % (kTiles - kPhotos))];
                commands_.push_back(label);
            }
        }
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        commands_.push_back(pop);
        return commands_;
    }

private:
    // Commands hold pointers to these strings, so changing or regrowing them after construction
    // would break a list already handed out.
    std::string background_, title_, answer_;
    std::vector<std::string> photos_, letters_;
    std::vector<engine::DrawCommand> commands_;
};

}  // namespace sdl_bench
