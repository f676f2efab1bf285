/*
 * Implements the journal and the Probe component that tests place in scenes. bind() ties string
 * names to Probe's fields, operations and sequence; the life-cycle calls and most bound operations
 * then end in note(), which appends to the one journal. registerTestComponents() has to run before
 * a scene that uses Probe is loaded.
 */
#include "TestComponents.hpp"

#include "engine/Time.hpp"

namespace engine_test {

// One list for the whole program, built on first use; tests clear it to drop earlier notes.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

void registerTestComponents() { engine::Registry::global().add<Probe>("Probe"); }

void Probe::bind(engine::TypeBinder<Probe>& b) {
    b.field("tag", &Probe::tag);
    b.field("number", &Probe::number);
    b.field("ratio", &Probe::ratio);
    b.field("flag", &Probe::flag);
    b.field("tint", &Probe::tint);
    b.field("offset", &Probe::offset);
    b.field("side", &Probe::side);
    b.field("numbers", &Probe::numbers);
    b.field("ratios", &Probe::ratios);
    b.field("flags", &Probe::flags);
    b.field("names", &Probe::names);
    b.field("tints", &Probe::tints);
    b.field("target", &Probe::target);
    b.field("targets", &Probe::targets);
    b.field("label", &Probe::label);
    b.field("images", &Probe::images);
    b.field("tile", &Probe::tile);
    b.field("tiles", &Probe::tiles);
    b.field("onFire", &Probe::onFire);
    b.field("logUpdates", &Probe::logUpdates);
    b.field("goToOnStart", &Probe::goToOnStart);
    b.op("Hit", &Probe::Hit);
    b.op("HitInt", &Probe::HitInt);
    b.op("HitBool", &Probe::HitBool);
    b.op("HitText", &Probe::HitText);
    b.op("Hide", &Probe::Hide);
    b.op("GoTo", &Probe::GoTo);
    b.op("Keep", &Probe::Keep);
    b.sequence("Ticks", &Probe::Ticks);
}

// The tag goes last: HitInt(3) on a probe tagged A gives "HitInt 3 A".
void Probe::note(const std::string& what) const { journal().push_back(what + " " + tag); }

void Probe::Awake() { note("Awake"); }
void Probe::Start() {
    note("Start");
    // Negative, the default, means stay in this scene; 0 is already a scene index to load.
    if (goToOnStart >= 0) GoTo(goToOnStart);
}
void Probe::Update() {
    ++updates;
    if (logUpdates) note("Update");
}
void Probe::OnDestroy() { note("OnDestroy"); }
void Probe::onKey(int key) { note("Key" + std::to_string(key)); }

void Probe::Hit() { note("Hit"); }
void Probe::HitInt(int value) { note("HitInt " + std::to_string(value)); }
void Probe::HitBool(bool value) { note(std::string("HitBool ") + (value ? "true" : "false")); }
void Probe::HitText(const std::string& value) { note("HitText " + value); }
void Probe::Hide() { gameObject().setActive(false); }

void Probe::GoTo(int buildIndex) {
    engine().scenes().loadScene(buildIndex);
    // Noting the active index right after the request shows whether the scene had already changed
    // by then.
    note("after request " + std::to_string(engine().scenes().activeBuildIndex()));
}

void Probe::Keep() { engine().scenes().dontDestroyOnLoad(gameObject()); }

engine::Sequence Probe::Ticks() {
    // The first tick is noted at once. With 20 ms frames the others follow after 5 and 10 frames,
    // and the done line after 15.
    for (int i = 0; i < 3; ++i) {
        note("Tick " + std::to_string(engine::Time::micros()));
        co_await engine::wait(0.1);
    }
    note("Ticks done");
}

}  // namespace engine_test
