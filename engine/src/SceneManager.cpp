#include "engine/SceneManager.hpp"

#include "DataFile.hpp"
#include "SceneLoader.hpp"
#include "TemplateLibrary.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine), kept_(std::make_unique<Scene>(engine, "kept", -1)) {}

// Fixes the order of teardown: the active scene goes before the kept one, whatever order the
// members are declared in.
SceneManager::~SceneManager() {
    active_.reset();
    kept_.reset();
}

bool SceneManager::loadSceneList(const std::string& listPath) {
    auto doc = readJsonFile(engine_.resources().root() / listPath);
    if (!doc) return false;
    if (!doc->is_object()) {
        Log::error(listPath + ": a scene list has \"scenes\" and \"named\" arrays of {\"name\", \"file\"}");
        return false;
    }
    const DataMembers members(listPath);
    // An entry without a usable name and file is left out (logged); the rest stand.
    auto readEntries = [&members](const nlohmann::json& list, const char* key) {
        std::vector<SceneEntry> out;
        for (const auto& e : list) {
            if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() ||
                !e["file"].is_string()) {
                members.wrongType(key, "an array of {\"name\", \"file\"}", e);
                continue;
            }
            out.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
        }
        return out;
    };
    setSceneList(readEntries(members.array(*doc, "scenes"), "scenes"),
                 readEntries(members.array(*doc, "named"), "named"));
    return true;
}

void SceneManager::setSceneList(std::vector<SceneEntry> buildScenes, std::vector<SceneEntry> namedScenes) {
    build_ = std::move(buildScenes);
    named_ = std::move(namedScenes);
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= build_.size()) {
        Log::error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    const SceneEntry& e = build_[static_cast<std::size_t>(buildIndex)];
    return request({e.file, e.name, buildIndex});
}

// Build scenes are searched first, so a name in both lists loads the build scene with its index.
// Within a list the first match wins, and a named scene carries index -1.
bool SceneManager::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return request({build_[i].file, build_[i].name, static_cast<int>(i)});
    for (const SceneEntry& e : named_)
        if (e.name == name) return request({e.file, e.name, -1});
    Log::error("no scene named " + std::string(name));
    return false;
}

// The scene is named after the file without folder or extension: "levels/intro.json" becomes
// "intro".
bool SceneManager::loadSceneFile(const std::filesystem::path& file) {
    return request({file.string(), file.stem().string(), -1});
}

// Only one request is held, so a newer one replaces one that has not been applied. The true result
// means the request was taken, not that its file could be read.
bool SceneManager::request(Request r) {
    pending_ = std::move(r);
    // A request made while a change is applied (a new scene's Start asking
    // for the next one) waits until that change, and the Start, are done.
    if (!engine_.inFrame() && !applying_) applyPendingChange();
    return true;
}

void SceneManager::applyPendingChange() {
    if (applying_) return;
    applying_ = true;
    // Scenes that forward at once chain here, at the end of the same frame;
    // a loop of scenes forwarding to each other is cut off.
    for (int hops = 0; pending_ && hops < kMaxChainedChanges; ++hops) {
        // Taken out and cleared before the switch, since Start code run by switchTo may store a
        // new request here; clearing afterwards would lose it.
        Request r = std::move(*pending_);
        pending_.reset();
        switchTo(r);
    }
    if (pending_) {
        Log::error("scene changes keep asking for more; " + pending_->name + " waits for the next frame");
    }
    applying_ = false;
}

// Empties both scenes but keeps the Scene objects themselves. The request is cleared last, so one
// left pending during teardown goes too.
void SceneManager::unloadAll() {
    if (active_) active_->destroyAll();
    kept_->destroyAll();
    pending_.reset();
}

// When the file cannot be read or parsed, the old scene is already gone and the new, empty one is
// still activated and becomes the active scene.
void SceneManager::switchTo(const Request& r) {
    Log::info("loading scene " + r.name);
    engine_.noteSceneLoad(r.name);
    if (active_) {
        active_->destroyAll();
        // Kept (with its buried objects) until the end of the frame, so code
        // still running on them stays safe.
        engine_.bury(std::move(active_));
    }
    active_ = std::make_unique<Scene>(engine_, r.name, r.buildIndex);
    std::filesystem::path file = r.file;
    if (file.is_relative()) file = engine_.resources().root() / file;
    if (auto doc = readJsonFile(file)) {
        SceneLoader loader(engine_, *active_, r.file);
        loader.buildScene(*doc);
    }
    // Waking comes only after the loader has built the whole file, so components wake with their
    // references resolved.
    active_->activate(active_->rootObject());
    engine_.runStartPass();
}

bool SceneManager::buildWithoutRunning(const std::filesystem::path& file) {
    const std::filesystem::path full = file.is_relative() ? engine_.resources().root() / file : file;
    auto doc = readJsonFile(full);
    if (!doc) return false;
    Scene scene(engine_, file.generic_string(), -1);
    return SceneLoader(engine_, scene, file.generic_string()).buildScene(*doc);
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, not just the object passed in, so the climb finds its topmost parent
    // first.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == kept_.get() || root->isDestroyed()) return;
    // held owns the root between leaving one scene and joining the other; without it nothing here
    // would keep the tree alive.
    std::shared_ptr<GameObject> held = root->detachFromParent();
    kept_->rootObject().attachChild(std::move(held), kept_->rootObject().childCount());
}

std::vector<GameObject*> SceneManager::allRoots() const {
    std::vector<GameObject*> roots;
    if (active_)
        for (const auto& r : active_->roots()) roots.push_back(r.get());
    for (const auto& r : kept_->roots()) roots.push_back(r.get());
    return roots;
}

GameObject* SceneManager::findPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const PathStep first = parsePathStep(path.substr(0, slash));
    std::size_t seen = 0;
    for (GameObject* root : allRoots()) {
        if (root->isDestroyed() || root->name() != first.name) continue;
        // Occurrences count from 0 among live roots of that name: occurrence 1 skips the first
        // match and takes the second. If the rest of the path fails below that root, no other root
        // is tried.
        if (seen++ != first.occurrence) continue;
        return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
    }
    return nullptr;
}

// Numbers the root the way findPath counts it: with two live roots named "Row" before it, the path
// starts with "Row#2".
std::string SceneManager::pathOf(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    const GameObject* root = chain.back();
    std::size_t before = 0;
    for (GameObject* r : allRoots()) {
        if (r == root) break;
        if (!r->isDestroyed() && r->name() == root->name()) ++before;
    }
    std::string path = before == 0 ? root->name() : root->name() + "#" + std::to_string(before);
    // chain runs from the object up to the root, so it is read backwards, skipping the root
    // already written.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) path += "/" + pathStepOf(**it);
    return path;
}

GameObject* SceneManager::findByName(std::string_view name, bool includeHidden) const {
    if (active_)
        if (GameObject* found = active_->findByName(name, includeHidden)) return found;
    return kept_->findByName(name, includeHidden);
}

}  // namespace engine
