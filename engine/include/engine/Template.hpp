#pragma once
// A template: a file of one scene object (with its children and components)
// that can be instantiated under a container any number of times. A field of
// this type names the file by its path below the assets root.
#include <string>

namespace engine {

struct Template {
    std::string path;  // e.g. "templates/LetterTile.json"
    bool empty() const { return path.empty(); }
    friend bool operator==(const Template&, const Template&) = default;
};

// Where an instance goes in its new container.
enum class InstanceMode {
    KeepLocalPlacement,   // the template's anchors, position, size, scale and rotation, now relative to the container
    TakeContainerLayout,  // position, scale and rotation reset, anchors at the container's centre (size kept): a grid
                          // or the scene code places it
};

}  // namespace engine
