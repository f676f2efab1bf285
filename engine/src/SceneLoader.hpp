#pragma once
// Builds scene objects from scene and template files (the format is
// described in engine/README.md). Objects are built with their components
// and field values first; references by path are resolved once the whole
// file stands; nothing wakes until the caller activates the result.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

namespace engine {

class Engine;

class SceneLoader {
public:
    // `source` names the file in log lines.
    SceneLoader(Engine& engine, Scene& scene, std::string source);

    // Builds the "objects" of a scene document as roots of the scene.
    bool buildScene(const nlohmann::json& document);
    // Builds a template's object as the last child of `parent`; paths in it
    // are relative to its root object. nullptr (logged) when malformed.
    GameObject* buildTemplate(const nlohmann::json& object, GameObject& parent, const std::string& defaultName,
                              int depth = 0);

private:
    struct PendingRef {
        enum class Kind { Object, ObjectItem, Component, ComponentItem } kind;
        void* field;
        std::size_t index;
        const FieldInfo* info;
        std::string path;
    };

    // A loader for a template used inside the file `outer` reads.
    SceneLoader(const SceneLoader& outer, std::string source);
    // True when `templatePath` is this template or one that uses it.
    bool includes(const std::string& templatePath) const;
    GameObject* buildObject(const nlohmann::json& object, GameObject& parent, int depth);
    void readPlacement(const nlohmann::json& rect, Placement& placement);
    void addComponent(GameObject& object, const nlohmann::json& component);
    void setField(Component& component, const FieldInfo& field, const nlohmann::json& value);
    void readListeners(std::vector<SceneListener>& listeners, const nlohmann::json& value, const std::string& where);
    void resolve();
    GameObject* resolvePath(const std::string& path) const;
    // Logs `message` naming the file; a template's lines only the first time
    // this engine sees them, since every instance of it would repeat them
    // (a part left out, and every reference to it, in each of a level's tiles).
    void error(const std::string& message) const;
    // Logs `message` the first time this engine sees it, whatever the file.
    void errorOnce(const std::string& message) const;

    Engine& engine_;
    Scene& scene_;
    std::string source_;
    const SceneLoader* outer_ = nullptr;  // the file that uses this template
    GameObject* base_ = nullptr;          // a template's root: paths are relative to it
    bool template_ = false;               // building a template rather than a scene
    std::vector<PendingRef> pending_;
};

}  // namespace engine
