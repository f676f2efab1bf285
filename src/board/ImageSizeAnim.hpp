#pragma once
// Lets the scene's close control of the enlarged photo start its way back.
#include "engine/Registry.hpp"

class CreateImageTile;

class ImageSizeAnim : public engine::Component {
public:
    engine::Ref<CreateImageTile> createImage;

    static void bind(engine::TypeBinder<ImageSizeAnim>& b);
    void Start() override;
    void ImageEndAnim();
};
