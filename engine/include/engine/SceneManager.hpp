#pragma once
// Scenes by build index or by name, from the scene list (one JSON data file);
// the active scene; kept objects that survive scene changes. A scene change
// requested during a frame takes effect after that frame (the requesting
// operation runs to its end); outside a frame it takes effect at once.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.hpp"

namespace engine {

class Engine;

struct SceneEntry {
    std::string name;
    std::string file;  // below the assets root
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Reads the scene list; false (logged) when it cannot be read.
    bool loadSceneList(const std::string& listPath = "scenes/scenes.json");
    void setSceneList(std::vector<SceneEntry> buildScenes, std::vector<SceneEntry> namedScenes);

    // Requests a scene change; false (logged) for an unknown index or name.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    // A scene file by path (relative to the assets root or absolute); build index -1.
    bool loadSceneFile(const std::filesystem::path& file);

    // The scene list as read: the build scenes by index, then the named ones.
    const std::vector<SceneEntry>& buildScenes() const { return build_; }
    const std::vector<SceneEntry>& namedScenes() const { return named_; }
    // Builds a scene file's objects into a scene of their own that never
    // wakes, then drops it: checks a scene's data (logging what is wrong)
    // without running its components, as for a tool's scene that writes
    // files when it starts. False (logged) when the file cannot be read.
    bool buildWithoutRunning(const std::filesystem::path& file);

    bool changePending() const { return pending_.has_value(); }
    // Applies a requested change now (the engine calls it after each frame),
    // and the changes that the new scene's start asks for.
    void applyPendingChange();
    // Destroys every object, kept ones included (the engine's shut-down).
    void unloadAll();

    Scene* activeScene() const { return active_.get(); }
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
    // The engine's own scene that holds the kept objects.
    Scene& keptScene() { return *kept_; }
    const Scene& keptScene() const { return *kept_; }

    // Keeps a root object (or the root above `object`) across scene changes.
    void dontDestroyOnLoad(GameObject& object);

    // The active scene's roots, then the kept roots: the order of paths and dumps.
    std::vector<GameObject*> allRoots() const;
    // Finds by path over allRoots(): "Name#1" counts siblings of the combined list.
    GameObject* findPath(std::string_view path) const;
    std::string pathOf(const GameObject& object) const;
    // First object of that name in the active scene, then among kept objects.
    GameObject* findByName(std::string_view name, bool includeHidden = false) const;

private:
    struct Request {
        std::string file;
        std::string name;
        int buildIndex = -1;
    };
    bool request(Request request);
    void switchTo(const Request& request);

    Engine& engine_;
    std::vector<SceneEntry> build_;
    std::vector<SceneEntry> named_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<Request> pending_;
    bool applying_ = false;
    static constexpr int kMaxChainedChanges = 8;
};

}  // namespace engine
