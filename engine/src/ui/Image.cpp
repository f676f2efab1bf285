/*
 * Turns the component's look into one draw command: a plain plate when no picture is set,
 * otherwise the picture. Nothing is added when both fill and border would be invisible.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.hpp"

namespace engine {

void Image::bind(TypeBinder<Image>& b) {
    b.field("picture", &Image::picture);
    b.field("color", &Image::color);
    b.field("cornerRadius", &Image::cornerRadius);
    b.field("borderWidth", &Image::borderWidth);
    b.field("borderColor", &Image::borderColor);
    b.field("preserveAspect", &Image::preserveAspect);
    b.field("raycastTarget", &Image::raycastTarget);
}

void Image::draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const {
    const float fillAlpha = color.a * alpha;
    const float edgeAlpha = borderWidth > 0 ? borderColor.a * alpha : 0.0f;
    if (fillAlpha <= 0 && edgeAlpha <= 0) return;
    DrawCommand& c = list.add(picture.empty() ? DrawCommand::Kind::Plate : DrawCommand::Kind::Picture);
    // Radius and border take the smaller axis scale, so they do not outgrow a squashed image; fabs
    // keeps them positive when it is mirrored.
    const float scale = std::min(std::fabs(geometry.scale.x), std::fabs(geometry.scale.y));
    c.rect = geometry.worldRect();
    c.rotationDegrees = geometry.rotation;
    c.color = {color.r, color.g, color.b, fillAlpha};
    c.cornerRadius = cornerRadius * scale;
    c.borderWidth = borderWidth * scale;
    c.borderColor = {borderColor.r, borderColor.g, borderColor.b, edgeAlpha};
    c.preserveAspect = preserveAspect;
    // The command points at this component's own string, so the image must outlive its use.
    c.resource = picture.empty() ? nullptr : &picture;
}

}  // namespace engine
