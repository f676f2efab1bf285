/*
 * Gives each test a fresh engine on a headless platform and short ways to load a scene, reach
 * objects by path, run frames and tap. Input is queued on platform_ and acts when the next frame
 * runs; what the test components did is read back from the journal, which is shared between tests
 * and so emptied in the constructor. The constructor loads only the list of scenes, so a test
 * loads a scene before it uses scene(), at() or component().
 */
#pragma once
// A headless engine over the tests' own data folder, 50 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestComponents.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine_headless/HeadlessPlatform.hpp"

namespace engine_test {

inline std::filesystem::path testData() { return std::filesystem::path(LUMORRA_SOURCE_DIR) / "tests/engine/data"; }

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        registerTestComponents();
        journal().clear();
        engine::Log::setStderr(false);
        engine::EngineOptions options;
        options.assetsRoot = testData();
        options.frameMicros = 20000;
        options.seed = 7;
        engine_ = std::make_unique<engine::Engine>(platform_, options);
        engine_->scenes().loadSceneList("scenes/scenes.json");
    }
    // The engine goes first, while stderr logging is still off, so lines logged during its
    // teardown stay out of the test output.
    ~EngineTest() override {
        engine_.reset();
        engine::Log::setStderr(true);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->scenes().activeScene(); }
    void load(const std::string& file) { ASSERT_TRUE(engine_->scenes().loadSceneFile(file)); }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = engine_->scenes().findPath(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) ADD_FAILURE() << "no such component at " << path;
        return *c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->runFrame();
    }
    // Press and release are queued together, so one frame handles the whole tap.
    void tapAt(float x, float y) {
        platform_.push({engine::InputEvent::Kind::PointerDown, x, y, 0});
        platform_.push({engine::InputEvent::Kind::PointerUp, x, y, 0});
        engine_->runFrame();
    }
    void tapOn(const std::string& path) {
        const engine::Vec2 c = at(path).geometry().worldCenter();
        tapAt(c.x, c.y);
    }
    // Journal lines that start with `prefix`.
    std::vector<std::string> notes(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : journal())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    // Declared before engine_, which is built on it, so the platform is destroyed after the
    // engine.
    engine_headless::HeadlessPlatform platform_{testData(), 20000};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace engine_test
