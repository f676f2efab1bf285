#include "engine/Registry.hpp"

#include <charconv>

#include "engine/Log.hpp"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const OpInfo& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const SequenceInfo* TypeInfo::sequence(std::string_view n) const {
    for (const SequenceInfo& s : sequences)
        if (s.name == n) return &s;
    return nullptr;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* Registry::find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

// Each TypeInfo has its own heap block, so the returned reference stays valid as types_ grows. A
// repeated name is logged but still appended; find by name then keeps returning the earlier entry.
const TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    if (find(info->name)) Log::error("component type name registered twice: " + info->name);
    types_.push_back(std::move(info));
    return *types_.back();
}

namespace detail {

int argAsInt(const Arg& arg) {
    switch (arg.kind) {
    case Arg::Kind::Int: return arg.intValue;
    case Arg::Kind::Bool: return arg.boolValue ? 1 : 0;
    case Arg::Kind::String: {
        int value = 0;
        std::from_chars(arg.stringValue.data(), arg.stringValue.data() + arg.stringValue.size(), value);
        return value;
    }
    case Arg::Kind::None: break;
    }
    return 0;
}

bool argAsBool(const Arg& arg) {
    switch (arg.kind) {
    case Arg::Kind::Int: return arg.intValue != 0;
    case Arg::Kind::Bool: return arg.boolValue;
    case Arg::Kind::String: return arg.stringValue == "true";
    case Arg::Kind::None: break;
    }
    return false;
}

std::string argAsString(const Arg& arg) {
    switch (arg.kind) {
    case Arg::Kind::Int: return std::to_string(arg.intValue);
    case Arg::Kind::Bool: return arg.boolValue ? "true" : "false";
    case Arg::Kind::String: return arg.stringValue;
    case Arg::Kind::None: break;
    }
    return {};
}

void invokeSceneListener(const SceneListener& listener, const Arg* eventArg) {
    GameObject* target = listener.target.get();
    if (!target) {
        Log::info("event listener skipped: its object is gone (" + listener.componentType + "." + listener.operation +
                  ")");
        return;
    }
    for (const auto& component : target->components()) {
        if (component->isDestroyed() || !component->typeInfo()) continue;
        const TypeInfo& type = *component->typeInfo();
        if (!listener.componentType.empty() && type.name != listener.componentType) continue;
        const OpInfo* op = type.op(listener.operation);
        if (!op) {
            if (listener.componentType.empty()) continue;
            Log::error("no operation " + listener.operation + " on " + type.name);
            return;
        }
        const Arg& arg = listener.arg.kind != Arg::Kind::None ? listener.arg : (eventArg ? *eventArg : listener.arg);
        op->call(*component, arg);
        return;
    }
    Log::error("event listener finds no " +
               (listener.componentType.empty() ? listener.operation : listener.componentType) + " on " +
               target->name());
}

}  // namespace detail
}  // namespace engine
