#include "SceneLoader.hpp"

#include <algorithm>
#include <filesystem>

#include "DataFile.hpp"
#include "TemplateLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
using nlohmann::json;

// Objects below objects, counting each template's root as one more level.
constexpr int kMaxObjectNesting = kMaxDataNesting;

bool readFloat(const json& v, float& out) { return readNumber(v, out); }

}  // namespace

SceneLoader::SceneLoader(Engine& engine, Scene& scene, std::string source)
    : engine_(engine), scene_(scene), source_(std::move(source)) {}

// A loader for a template used inside outer's document. It builds into the same scene but keeps
// its own source name, pending references and base, so paths in the template start at the
// template's root. outer_ is a plain pointer, so outer must outlive this loader.
SceneLoader::SceneLoader(const SceneLoader& outer, std::string source)
    : engine_(outer.engine_), scene_(outer.scene_), source_(std::move(source)), outer_(&outer) {}

void SceneLoader::error(const std::string& message) const {
    const std::string line = source_ + ": " + message;
    if (!template_ || engine_.templates().firstReport(line)) Log::error(line);
}

void SceneLoader::errorOnce(const std::string& message) const {
    const std::string line = source_ + ": " + message;
    if (engine_.templates().firstReport(line)) Log::error(line);
}

// Walks from this loader out through the ones that led to it. If A uses B and B uses A, the loader
// for B finds A in the chain. Using B twice side by side is allowed, as the first loader is gone
// by then.
bool SceneLoader::includes(const std::string& templatePath) const {
    for (const SceneLoader* l = this; l; l = l->outer_)
        if (l->source_ == templatePath) return true;
    return false;
}

bool SceneLoader::buildScene(const json& document) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        error("a scene file is an object with an \"objects\" array");
        return false;
    }
    // Scene::activate returns at once while this count is above zero, so it runs no Awake on
    // half-filled fields or unresolved references. It is a count because template builds nest
    // inside a scene build. Neither build function calls activate afterwards; that is left to the
    // caller.
    ++scene_.holdActivation_;
    for (const json& object : document["objects"]) buildObject(object, scene_.rootObject(), 0);
    resolve();
    --scene_.holdActivation_;
    return true;
}

GameObject* SceneLoader::buildTemplate(const json& object, GameObject& parent, const std::string& defaultName,
                                       int depth) {
    template_ = true;
    if (!object.is_object()) {
        error("a template file is one object");
        return nullptr;
    }
    ++scene_.holdActivation_;
    GameObject* root = buildObject(object, parent, depth);
    if (root && !object.contains("name")) root->setName(defaultName);
    base_ = root;
    resolve();
    --scene_.holdActivation_;
    return root;
}

// Keys of the object go over whatever the template made: name and shown replace, rect changes only
// the keys it lists, and components and children are added to the template's own. A template sized
// 100 by 50 used with rect {"pos": [5, 0]} keeps its size. Null comes back only when the object
// itself cannot be made; bad parts inside it are logged and the object stays.
GameObject* SceneLoader::buildObject(const json& object, GameObject& parent, int depth) {
    if (!object.is_object()) {
        error("an object must be a JSON object");
        return nullptr;
    }
    if (depth >= kMaxObjectNesting) {
        // Once per file: every object past the bound would say the same.
        errorOnce("objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels are left out");
        return nullptr;
    }
    const DataMembers members(source_);
    GameObject* made = nullptr;
    if (object.contains("template")) {
        const json& named = object["template"];
        if (!named.is_string()) {
            members.wrongType("template", "a template path", named);
            return nullptr;
        }
        const std::string path = named.get<std::string>();
        // The depth limit alone would not stop a template whose root names itself, because a
        // template's root is built at the depth of its instance.
        if (includes(path)) {
            // Every instance of the template would repeat the same line.
            errorOnce("template \"" + path + "\" includes itself and is left out");
            return nullptr;
        }
        const json* doc = engine_.templates().get(path);
        if (!doc) {
            error("cannot use template \"" + path + "\"");
            return nullptr;
        }
        SceneLoader nested(*this, path);
        made = nested.buildTemplate(*doc, parent, std::filesystem::path(path).stem().string(), depth);
        if (!made) return nullptr;
        if (object.contains("name")) {
            const std::string name = members.text(object, "name", made->name());
            made->setName(name);
        }
    } else {
        const std::string name = members.text(object, "name");
        made = &scene_.createObject(name, &parent == &scene_.rootObject() ? nullptr : &parent);
    }
    if (object.contains("shown")) {
        bool shown = true;
        if (readBool(object["shown"], shown)) made->active_ = shown;
        else error("\"shown\" of " + made->name() + " must be true or false");
    }
    if (object.contains("rect")) readPlacement(object["rect"], made->placement_);
    if (object.contains("components")) {
        if (object["components"].is_array()) {
            for (const json& component : object["components"]) addComponent(*made, component);
        } else {
            error("\"components\" of " + made->name() + " must be an array");
        }
    }
    if (object.contains("children")) {
        if (object["children"].is_array()) {
            for (const json& child : object["children"]) buildObject(child, *made, depth + 1);
        } else {
            error("\"children\" of " + made->name() + " must be an array");
        }
    }
    for (const auto& [key, value] : object.items()) {
        if (key != "name" && key != "shown" && key != "rect" && key != "components" && key != "children" &&
            key != "template")
            error("unknown key \"" + key + "\" on object " + made->name());
    }
    return made;
}

void SceneLoader::readPlacement(const json& rect, Placement& p) {
    if (!rect.is_object()) {
        error("\"rect\" must be an object");
        return;
    }
    // nlohmann::json keeps object keys sorted, so their order in the file does not matter:
    // "anchor" is applied first, then "anchorMax" and "anchorMin", then "anchors". With "anchor":
    // [0, 0] and "anchorMax": [1, 0], the minimum stays 0, 0 and the maximum becomes 1, 0.
    for (const auto& [key, value] : rect.items()) {
        bool ok = true;
        if (key == "anchor") {
            ok = readVec2(value, p.anchorMin);
            p.anchorMax = p.anchorMin;
        } else if (key == "anchors") {
            // Two pairs in one list, minimum then maximum: [0, 0, 1, 1] spans the whole parent.
            // Each pair is wrapped in an array so that readVec2 can check it.
            ok = value.is_array() && value.size() == 4 && readVec2(json::array({value[0], value[1]}), p.anchorMin) &&
                 readVec2(json::array({value[2], value[3]}), p.anchorMax);
        } else if (key == "anchorMin") ok = readVec2(value, p.anchorMin);
        else if (key == "anchorMax") ok = readVec2(value, p.anchorMax);
        else if (key == "pivot") ok = readVec2(value, p.pivot);
        else if (key == "pos") ok = readVec2(value, p.position);
        else if (key == "size") ok = readVec2(value, p.size);
        else if (key == "scale") {
            if (value.is_number()) p.scale = {value.get<float>(), value.get<float>()};
            else ok = readVec2(value, p.scale);
        } else if (key == "rotation") ok = readFloat(value, p.rotation);
        else if (key == "alpha") ok = readFloat(value, p.alpha);
        else if (key == "bleed") {
            ok = value.is_boolean();
            if (ok) p.bleed = value.get<bool>();
        } else {
            error("unknown rect key \"" + key + "\"");
            continue;
        }
        if (!ok) error("bad value for rect key \"" + key + "\"");
    }
}

void SceneLoader::addComponent(GameObject& object, const json& component) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        error("a component of " + object.name() + " needs a \"type\"");
        return;
    }
    const std::string typeName = component["type"].get<std::string>();
    const TypeInfo* type = Registry::global().find(typeName);
    if (!type) {
        error("unknown component type " + typeName + " on " + object.name());
        return;
    }
    std::shared_ptr<Component> made = type->create();
    // Taken before the shared_ptr is moved away. The object holds the component from then on,
    // which keeps the field addresses queued in pending_ usable until resolve.
    Component& c = *made;
    object.addComponent(std::move(made), type);
    for (const auto& [key, value] : component.items()) {
        if (key == "type") continue;
        if (key == "startOrder") {
            int order = 0;
            if (readInt(value, order)) c.setStartOrder(order);
            else error("startOrder of " + typeName + " must be an integer");
            continue;
        }
        const FieldInfo* field = type->field(key);
        if (!field) {
            error(typeName + " has no field " + key);
            continue;
        }
        setField(c, *field, value);
    }
}

void SceneLoader::readListeners(std::vector<SceneListener>& listeners, const json& value, const std::string& where) {
    if (!value.is_array()) {
        error(where + " must be an array of listeners");
        return;
    }
    listeners.clear();
    listeners.reserve(value.size());
    std::vector<std::string> targets;
    for (const json& l : value) {
        if (!l.is_object() || !l.contains("target") || !l["target"].is_string() || !l.contains("operation") ||
            !l["operation"].is_string()) {
            error(where + ": a listener needs \"target\" and \"operation\"");
            continue;
        }
        SceneListener listener;
        listener.componentType = DataMembers(source_).text(l, "component");
        listener.operation = l["operation"].get<std::string>();
        if (l.contains("arg") && !readArg(l["arg"], listener.arg))
            error(where + ": \"arg\" must be an integer, true/false or text");
        listeners.push_back(std::move(listener));
        targets.push_back(l["target"].get<std::string>());
    }
    for (std::size_t i = 0; i < listeners.size(); ++i)
        pending_.push_back({PendingRef::Kind::Object, &listeners[i].target, 0, nullptr, targets[i]});
}

void SceneLoader::setField(Component& component, const FieldInfo& field, const json& value) {
    void* at = field.address(component);
    const std::string where = std::string(component.typeName()) + "." + field.name;
    bool ok = true;
    switch (field.kind) {
    case FieldKind::Int: ok = readInt(value, *static_cast<int*>(at)); break;
    case FieldKind::Float: ok = readFloat(value, *static_cast<float*>(at)); break;
    case FieldKind::Bool: ok = readBool(value, *static_cast<bool*>(at)); break;
    case FieldKind::String: ok = readString(value, *static_cast<std::string*>(at)); break;
    case FieldKind::Color: ok = readColor(value, *static_cast<Color*>(at)); break;
    case FieldKind::Vec2: ok = readVec2(value, *static_cast<Vec2*>(at)); break;
    case FieldKind::HAlign: ok = readHAlign(value, *static_cast<HAlign*>(at)); break;
    case FieldKind::VAlign: ok = readVAlign(value, *static_cast<VAlign*>(at)); break;
    case FieldKind::IntList: ok = readList(value, *static_cast<std::vector<int>*>(at), readInt); break;
    case FieldKind::FloatList: ok = readList(value, *static_cast<std::vector<float>*>(at), readFloat); break;
    case FieldKind::BoolList: {
        std::vector<char> flags;
        auto readFlag = [](const json& v, char& out) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>() ? 1 : 0;
            return true;
        };
        ok = readList(value, flags, readFlag);
        if (ok) static_cast<std::vector<bool>*>(at)->assign(flags.begin(), flags.end());
        break;
    }
    case FieldKind::StringList: ok = readList(value, *static_cast<std::vector<std::string>*>(at), readString); break;
    case FieldKind::ColorList: ok = readList(value, *static_cast<std::vector<Color>*>(at), readColor); break;
    case FieldKind::Template: {
        std::string path;
        ok = readString(value, path);
        if (ok) static_cast<Template*>(at)->path = path;
        break;
    }
    case FieldKind::TemplateList: {
        auto readTemplate = [](const json& v, Template& t) { return readString(v, t.path); };
        ok = readList(value, *static_cast<std::vector<Template>*>(at), readTemplate);
        break;
    }
    case FieldKind::Object:
    case FieldKind::ComponentRef: {
        if (value.is_null()) break;
        ok = value.is_string();
        if (ok)
            pending_.push_back(
                {field.kind == FieldKind::Object ? PendingRef::Kind::Object : PendingRef::Kind::Component, at, 0,
                 &field, value.get<std::string>()});
        break;
    }
    case FieldKind::ObjectList:
    case FieldKind::ComponentRefList: {
        ok = value.is_array();
        if (!ok) break;
        if (field.kind == FieldKind::ObjectList)
            static_cast<std::vector<ObjectRef>*>(at)->assign(value.size(), ObjectRef());
        else field.resize(at, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_null()) continue;
            if (!value[i].is_string()) {
                ok = false;
                continue;
            }
            pending_.push_back(
                {field.kind == FieldKind::ObjectList ? PendingRef::Kind::ObjectItem : PendingRef::Kind::ComponentItem,
                 at, i, &field, value[i].get<std::string>()});
        }
        break;
    }
    case FieldKind::Listeners: readListeners(static_cast<Event*>(at)->sceneListeners(), value, where); break;
    case FieldKind::BoolListeners: readListeners(static_cast<BoolEvent*>(at)->sceneListeners(), value, where); break;
    }
    if (!ok) error("bad value for " + where);
}

GameObject* SceneLoader::resolvePath(const std::string& path) const {
    if (base_) {
        if (path.empty() || path == ".") return base_;
        // The object the template is instanced under, for a part that points
        // at its holder (a lamp at its window).
        if (path == "..") return base_->parent();
        return base_->find(path);
    }
    return scene_.find(path);
}

void SceneLoader::resolve() {
    for (const PendingRef& ref : pending_) {
        GameObject* target = resolvePath(ref.path);
        if (!target) {
            error("no object at path \"" + ref.path + "\"");
            continue;
        }
        switch (ref.kind) {
        case PendingRef::Kind::Object: *static_cast<ObjectRef*>(ref.field) = ObjectRef(target); break;
        case PendingRef::Kind::ObjectItem:
            (*static_cast<std::vector<ObjectRef>*>(ref.field))[ref.index] = ObjectRef(target);
            break;
        case PendingRef::Kind::Component:
        case PendingRef::Kind::ComponentItem: {
            Component* found = ref.info->findOn(*target);
            if (!found) {
                error(ref.info->name + ": no such component on \"" + ref.path + "\"");
                break;
            }
            if (ref.kind == PendingRef::Kind::Component) ref.info->assign(ref.field, found);
            else ref.info->assignItem(ref.field, ref.index, found);
            break;
        }
        }
    }
    pending_.clear();
}

}  // namespace engine
