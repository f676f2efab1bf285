#pragma once
// The list of draw commands of one frame, rebuilt each frame into the same
// storage so that a steady frame allocates nothing.
#include <vector>

#include "engine/Platform.hpp"

namespace engine {

class DrawList {
public:
    void clear() { commands_.clear(); }
    DrawCommand& add(DrawCommand::Kind kind) {
        DrawCommand& c = commands_.emplace_back();
        c.kind = kind;
        return c;
    }
    void pushClip(const Rect& rect) { add(DrawCommand::Kind::PushClip).rect = rect; }
    void popClip() { add(DrawCommand::Kind::PopClip); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
