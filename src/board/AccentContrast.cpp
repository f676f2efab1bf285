/*
 * Sets the colours of tile labels and picks the chip behind accent text by measurement: both
 * candidates are compared with the text by contrast ratio, and the higher one wins.
 */
#include "board/AccentContrast.hpp"

#include <cmath>

#include "localisation/TranslateVariableText.hpp"

namespace accent_contrast {

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
float luminance(const engine::Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(const engine::Color& a, const engine::Color& b) {
    const float la = luminance(a), lb = luminance(b);
    // Goes from 1 for equal colours to 21 for black on white (1.05 / 0.05), whichever colour comes
    // first.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

void whiteOnAccent(engine::Text& label) {
    label.color = {1, 1, 1, 1};
    label.outlineColor = kDarkRim;
    label.outlineWidth = kRimWidth;
}

void blackOnWhite(engine::Text& label) {
    label.color = {0, 0, 0, 1};
    label.outlineWidth = 0;
}

engine::Color chipFor(std::size_t colorIndex) {
    // The index wraps round the table, so one past the last colour gives the first. A tie below
    // goes to the dark chip.
    const engine::Color text = TranslateVariableText::borderColor[colorIndex % TranslateVariableText::kColorCount];
    return contrast(text, kDarkRim) >= contrast(text, kLightChip) ? kDarkRim : kLightChip;
}

}  // namespace accent_contrast
