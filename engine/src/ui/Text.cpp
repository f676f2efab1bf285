#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.hpp"

namespace engine {

void Text::bind(TypeBinder<Text>& b) {
    b.field("text", &Text::text);
    b.field("fontSize", &Text::fontSize);
    b.field("color", &Text::color);
    b.field("hAlign", &Text::hAlign);
    b.field("vAlign", &Text::vAlign);
    b.field("wrap", &Text::wrap);
    b.field("maxLines", &Text::maxLines);
    b.field("bold", &Text::bold);
    b.field("outlineColor", &Text::outlineColor);
    b.field("outlineWidth", &Text::outlineWidth);
}

void Text::draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const {
    if (text.empty() || color.a * alpha <= 0) return;
    DrawCommand& c = list.add(DrawCommand::Kind::Text);
    c.rect = geometry.worldRect();
    c.rotationDegrees = geometry.rotation;
    c.color = {color.r, color.g, color.b, color.a * alpha};
    c.resource = &text;
    c.fontSize = fontSize * std::fabs(geometry.scale.y);
    c.hAlign = hAlign;
    c.vAlign = vAlign;
    c.wrap = wrap;
    c.maxLines = static_cast<std::uint8_t>(std::clamp(maxLines, 0, 255));
    c.bold = bold;
    if (outlineWidth > 0 && outlineColor.a > 0) {
        c.outlineColor = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * alpha};
        c.outlineWidth = outlineWidth * std::fabs(geometry.scale.y);
    }
}

}  // namespace engine
