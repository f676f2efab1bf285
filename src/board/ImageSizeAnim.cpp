#include "board/ImageSizeAnim.hpp"

#include "board/CreateImageTile.hpp"
#include "engine/Log.hpp"

void ImageSizeAnim::bind(engine::TypeBinder<ImageSizeAnim>& b) {
    b.field("createImage", &ImageSizeAnim::createImage);
    b.op("ImageEndAnim", &ImageSizeAnim::ImageEndAnim);
}

void ImageSizeAnim::Start() { createImage = engine::Ref<CreateImageTile>(getComponent<CreateImageTile>()); }

void ImageSizeAnim::ImageEndAnim() {
    // One move at a time: closing while the photo still travels out turns it back.
    if (CreateImageTile* photos = createImage.get()) {
        photos->imageClickStart = false;
        photos->imageClickEnd = true;
    } else engine::Log::error("ImageEndAnim: no CreateImageTile beside ImageSizeAnim");
}
