#pragma once
// A text label: UTF-8 text laid out in its object's rectangle, optionally
// with an outline round its glyphs. Labels do not catch taps.
//
// A text wider (or taller) than its rectangle is drawn smaller, down to 60%
// of `fontSize`. A label that wraps breaks its lines at the rectangle's
// width; with `maxLines` it keeps one line while shrinking can hold it and
// only then takes up to that many (the second line of a long word); without
// it (0) it is a paragraph, as many lines as the rectangle holds.
#include <string>

#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Text : public Widget {
public:
    std::string text;
    float fontSize = 40;  // reference units
    Color color{0, 0, 0, 1};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    int maxLines = 0;
    bool bold = false;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  // reference units; 0: no outline

    static void bind(TypeBinder<Text>& b);
    void draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const override;
};

// Sets a label's text when the label is still there (a scene may drop it).
inline void setText(const Ref<Text>& label, const std::string& text) {
    if (Text* l = label.get()) l->text = text;
}

}  // namespace engine
