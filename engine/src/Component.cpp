/*
 * Links a component to its scene and engine, and runs its sequences and operations by name through
 * the type information in type_. A name that is not found, or a component without type
 * information, gives a log line and false.
 */
#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

namespace engine {

Scene& Component::scene() const { return *object_->scene(); }

Engine& Component::engine() const { return object_->engine(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("?"); }

// A sequence given to a destroyed component is dropped.
void Component::startSequence(Sequence sequence) {
    if (destroyed_) return;
    engine().startSequence(*this, std::move(sequence));
}

bool Component::startSequence(std::string_view name) {
    const SequenceInfo* info = type_ ? type_->sequence(name) : nullptr;
    if (!info) {
        Log::error("no sequence " + std::string(name) + " on " + std::string(typeName()));
        return false;
    }
    startSequence(info->start(*this));
    return true;
}

bool Component::invoke(std::string_view operation, const Arg& arg) {
    const OpInfo* op = type_ ? type_->op(operation) : nullptr;
    if (!op) {
        Log::error("no operation " + std::string(operation) + " on " + std::string(typeName()));
        return false;
    }
    op->call(*this, arg);
    return true;
}

void Component::destroy() {
    // A repeated call, or one on a component that belongs to no object, does nothing.
    if (destroyed_ || !object_) return;
    object_->removeComponent(*this);
}

}  // namespace engine
