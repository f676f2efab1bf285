#pragma once
// An image: a picture resource, or a plain plate of its colour when it has
// none, with rounded corners and a border. Catches taps unless raycastTarget is off.
#include <string>

#include "engine/Registry.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Image : public Widget {
public:
    std::string picture;  // resource path below the assets root, without extension; empty: a plate
    Color color;          // plate colour, or the picture's tint; alpha included
    float cornerRadius = 0;
    float borderWidth = 0;
    Color borderColor{0, 0, 0, 1};
    bool preserveAspect = false;  // fit the picture inside the rectangle
    bool raycastTarget = true;

    static void bind(TypeBinder<Image>& b);
    void draw(DrawList& list, const ObjectGeometry& geometry, float alpha) const override;
    bool catchesTaps() const override { return raycastTarget; }
};

}  // namespace engine
