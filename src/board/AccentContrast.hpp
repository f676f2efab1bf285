#pragma once
// Keeps labels readable on the accent colours, whose own values stay as the
// tables give them: white text on an accent plate gets a dark rim, and text
// drawn in an accent's frame colour sits on a chip dark or light enough for it.
#include <cstddef>

#include "engine/Platform.hpp"
#include "engine/ui/Text.hpp"

namespace accent_contrast {

// Near black: white reads on it, and so do the light frame colours.
inline constexpr engine::Color kDarkRim{0.024f, 0.027f, 0.04f, 1.0f};
inline constexpr engine::Color kLightChip{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kRimWidth = 4.0f;  // reference units

// A selected tile's white label, rimmed; an unselected tile's black one, plain.
void whiteOnAccent(engine::Text& label);
void blackOnWhite(engine::Text& label);

// The chip behind text drawn in borderColor[colorIndex]: the light frame
// colours (0, 3, 4, 5) need the dark chip, the dark ones (1, 2, 6, 7) the light one.
engine::Color chipFor(std::size_t colorIndex);

}  // namespace accent_contrast
