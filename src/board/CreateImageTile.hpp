#pragma once
// Builds the photo tiles of the level in play (one per picture, picture i
// showing word i), and runs a photo tap: the enlarged photo opens and moves
// from the tile to its resting place, the photo's word becomes the target of
// the next hint and the squares already bought for it are shown again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"
#include "state/SaveValue.hpp"

class MAINCreatorTiles;
class CreateTextTile;
class WindowsPrefab;
class GetHints;

class CreateImageTile : public engine::Component {
public:
    // World units a second of the enlarged photo, both ways.
    static constexpr float kPhotoSpeed = 10.0f;

    engine::Ref<MAINCreatorTiles> creatorTiles;
    engine::Ref<WindowsPrefab> windowsPrefab;
    engine::Ref<CreateTextTile> textTile;
    engine::ObjectRef ParentImageTransform;
    engine::Template TileImage;
    engine::Template TileImageBIG;
    engine::Ref<engine::Image> BIGImageWindow;
    engine::Ref<engine::Image> podImage;
    bool usedHint = false;
    std::int32_t returnIndexButton = 0;
    engine::ObjectRef obj;
    bool imageClickStart = false;
    bool imageClickEnd = false;
    SaveValue newsaves;
    // Pictures as resource paths, in the folder's order.
    std::vector<std::string> Limage;
    std::vector<engine::ObjectRef> oneColorforImTile;
    engine::Ref<GetHints> getHint;
    engine::Vec3 position;

    // Word index of the photo tapped last; -1 for none. Survives the play scene.
    static inline std::int32_t imIndex = -1;

    static void bind(engine::TypeBinder<CreateImageTile>& b);
    void Start() override;

    void IMAGECreator();
    void ReadSprite();
    void ImageInstantiate(int ind, const std::string& im);
    void ImageMoveStart();
    void ImageMoveEnd();

private:
    void onPhotoTap(engine::GameObject& tile);
};
