#pragma once
// The registry of component types. Each type lists, in a small static
// bind() beside it, its name as scene files spell it, its fields (so scene
// files can set them and point them at objects, components and templates) and
// its bound operations (so buttons, toggles, events and clip events can call
// them):
//
//   void Tile::bind(engine::TypeBinder<Tile>& b) {
//       b.field("indexbutton", &Tile::indexbutton);
//       b.field("image", &Tile::image);          // engine::Ref<engine::Image>
//       b.op("EndAnimation", &Tile::EndAnimation);
//       b.sequence("Blink", &Tile::Blink);       // engine::Sequence Blink();
//   }
//   engine::Registry::global().add<Tile>("Tile");
//
// Defaults live only in the type's member initialisers; scene files store
// only what differs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Platform.hpp"
#include "engine/Ref.hpp"
#include "engine/Sequence.hpp"
#include "engine/Template.hpp"

namespace engine {

enum class FieldKind : std::uint8_t {
    Int,
    Float,
    Bool,
    String,
    Color,
    Vec2,
    HAlign,
    VAlign,
    IntList,
    FloatList,
    BoolList,
    StringList,
    ColorList,
    Object,
    ObjectList,
    ComponentRef,
    ComponentRefList,
    Template,
    TemplateList,
    Listeners,
    BoolListeners,  // Event and BoolEvent fields
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Points into the given component itself, so the result is good only while that component
    // lives. For a list field it is the address of the vector, not of its first item.
    std::function<void*(Component&)> address;
    // Component references: finds the referenced type on an object, and
    // stores a found component into the field (or into item `index` of a list).
    Component* (*findOn)(GameObject&) = nullptr;
    // Set for single component references only; lists get resize and assignItem instead. Every
    // other kind, object references included, leaves all four function pointers null.
    void (*assign)(void* field, Component* target) = nullptr;
    void (*resize)(void* list, std::size_t size) = nullptr;
    void (*assignItem)(void* list, std::size_t index, Component* target) = nullptr;
};

struct OpInfo {
    std::string name;
    // The kind the bound method takes, not a demand on the caller: call converts an argument of
    // another kind.
    Arg::Kind argKind = Arg::Kind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component&)> start;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void fills the place until Registry::add sets
    // the real type.
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<SequenceInfo> sequences;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const SequenceInfo* sequence(std::string_view n) const;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsRefVector : std::false_type {};
template <class T>
struct IsRefVector<std::vector<Ref<T>>> : std::true_type {
    using Target = T;
};

// Conversions of an operation's argument, so a binding's argument of another
// kind still reaches the operation in a sensible form.
int argAsInt(const Arg& arg);
bool argAsBool(const Arg& arg);
std::string argAsString(const Arg& arg);

// Plain functions made once per U, which keep the referenced type known after the field has become
// a void pointer. assign expects the address of a Ref<U>; resize and assignItem expect that of a
// vector of them.
template <class U>
struct ComponentRefOps {
    // Takes the first live component that is a U or derives from it, so a field of a base type
    // accepts derived components.
    static Component* findOn(GameObject& object) { return object.getComponent<U>(); }
    // A null target, or one that is not a U, empties the field; the old reference is never kept.
    static void assign(void* field, Component* target) {
        *static_cast<Ref<U>*>(field) = target ? Ref<U>(dynamic_cast<U*>(target)) : Ref<U>();
    }
    static void resize(void* list, std::size_t size) { static_cast<std::vector<Ref<U>>*>(list)->resize(size); }
    // Writes only to items that exist, so resize comes first: after a resize to 3, indexes 0 to 2
    // are stored and index 3 is ignored.
    static void assignItem(void* list, std::size_t index, Component* target) {
        auto& items = *static_cast<std::vector<Ref<U>>*>(list);
        if (index < items.size()) items[index] = target ? Ref<U>(dynamic_cast<U*>(target)) : Ref<U>();
    }
};
}  // namespace detail

template <class T>
class TypeBinder {
public:
    explicit TypeBinder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because a pointer to an inherited member has the base class in its
    // type, even when written as &T::member.
    template <class M, class C>
    TypeBinder& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base of it");
        FieldInfo f;
        f.name = std::string(name);
        f.kind = kindOf<M>();
        // Captures the member pointer, not an address, so one entry serves all instances of T.
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        // ObjectRef is a Ref too, but it names an object and not a component to be found on one,
        // so it gets no helpers.
        if constexpr (detail::IsRef<M>::value && !std::is_same_v<M, ObjectRef>) {
            using U = typename detail::IsRef<M>::Target;
            f.findOn = &detail::ComponentRefOps<U>::findOn;
            f.assign = &detail::ComponentRefOps<U>::assign;
        }
        if constexpr (detail::IsRefVector<M>::value && !std::is_same_v<M, std::vector<ObjectRef>>) {
            using U = typename detail::IsRefVector<M>::Target;
            f.findOn = &detail::ComponentRefOps<U>::findOn;
            f.resize = &detail::ComponentRefOps<U>::resize;
            f.assignItem = &detail::ComponentRefOps<U>::assignItem;
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The method's signature picks the overload and with it the argument kind. This one drops the
    // argument, so a method without parameters can listen to a BoolEvent.
    template <class C>
    TypeBinder& op(std::string_view name, void (C::*fn)()) {
        return addOp<C>(name, Arg::Kind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    TypeBinder& op(std::string_view name, void (C::*fn)(int)) {
        return addOp<C>(name, Arg::Kind::Int,
                        [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsInt(a)); });
    }
    template <class C>
    TypeBinder& op(std::string_view name, void (C::*fn)(bool)) {
        return addOp<C>(name, Arg::Kind::Bool,
                        [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsBool(a)); });
    }
    template <class C>
    TypeBinder& op(std::string_view name, void (C::*fn)(const std::string&)) {
        return addOp<C>(name, Arg::Kind::String,
                        [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsString(a)); });
    }
    // A separate overload from the one above, since deduction does not treat a by-value parameter
    // and a const reference as the same signature.
    template <class C>
    TypeBinder& op(std::string_view name, void (C::*fn)(std::string)) {
        return addOp<C>(name, Arg::Kind::String,
                        [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAsString(a)); });
    }

    // A timed sequence that can be started by name (Component::startSequence).
    template <class C>
    TypeBinder& sequence(std::string_view name, Sequence (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.sequences.push_back({std::string(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    template <class C, class F>
    TypeBinder& addOp(std::string_view name, Arg::Kind kind, F call) {
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the type or a base of it");
        info_.ops.push_back({std::string(name), kind, std::move(call)});
        return *this;
    }

    // Matches exact types, so a double field stops the build instead of being stored as Float. The
    // order matters: ObjectRef also satisfies IsRef, and testing IsRef first would make it a
    // ComponentRef.
    template <class M>
    static constexpr FieldKind kindOf() {
        if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
        else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
        else if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
        else if constexpr (std::is_same_v<M, Color>) return FieldKind::Color;
        else if constexpr (std::is_same_v<M, Vec2>) return FieldKind::Vec2;
        else if constexpr (std::is_same_v<M, HAlign>) return FieldKind::HAlign;
        else if constexpr (std::is_same_v<M, VAlign>) return FieldKind::VAlign;
        else if constexpr (std::is_same_v<M, std::vector<int>>) return FieldKind::IntList;
        else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatList;
        else if constexpr (std::is_same_v<M, std::vector<bool>>) return FieldKind::BoolList;
        else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringList;
        else if constexpr (std::is_same_v<M, std::vector<Color>>) return FieldKind::ColorList;
        else if constexpr (std::is_same_v<M, ObjectRef>) return FieldKind::Object;
        else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>) return FieldKind::ObjectList;
        else if constexpr (detail::IsRef<M>::value) return FieldKind::ComponentRef;
        else if constexpr (detail::IsRefVector<M>::value) return FieldKind::ComponentRefList;
        else if constexpr (std::is_same_v<M, Template>) return FieldKind::Template;
        else if constexpr (std::is_same_v<M, std::vector<Template>>) return FieldKind::TemplateList;
        else if constexpr (std::is_same_v<M, Event>) return FieldKind::Listeners;
        else if constexpr (std::is_same_v<M, BoolEvent>) return FieldKind::BoolListeners;
        else static_assert(sizeof(M) == 0, "this field type cannot be set from scene files");
    }

    // Not owned: the TypeInfo must outlive the binder.
    TypeInfo& info_;
};

class Registry {
public:
    // The one registry of the program; types are registered once at start-up.
    static Registry& global();

    // Registers T under `name` (a second call for the same type does nothing).
    template <class T>
    const TypeInfo& add(std::string name) {
        // The lookup is by type, so adding the same type again under another name returns the
        // first record with its first name.
        if (const TypeInfo* known = find(std::type_index(typeid(T)))) return *known;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        // Needs T to be default constructible. Shared ownership from the start is what lets a Ref
        // be made later from a raw pointer.
        info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        TypeBinder<T> binder(*info);
        T::bind(binder);
        // Inserted only after bind has filled it, so a lookup never finds a half-built type.
        return insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;

private:
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    // Held by pointer so that a TypeInfo stays at its address when the vector grows, as add hands
    // out references to it.
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace engine
