#pragma once
// The engine: owns the scenes, the clock, input, sequences, clips, sounds and
// the draw list, and runs the frame loop over a Platform (the SDL window or
// the headless backend). One engine runs at a time; components reach it
// through Component::engine() and static helpers through Engine::current().
//
// One frame, in order: Start of components that came to life -> input (taps,
// keys) -> Start again -> Update -> timed sequences -> clips -> Start again ->
// a requested scene change -> layout and draw.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sequence.hpp"
#include "engine/Template.hpp"

namespace engine {

class ClipLibrary;
class TemplateLibrary;
class ScrollView;
class Animation;
class DrawList;

struct EngineOptions {
    std::filesystem::path assetsRoot;
    // The duration of every frame, unless measureFrameTime is set.
    std::int64_t frameMicros = 16667;
    // Real-time backends without a fixed frame time: each frame lasts what the
    // platform clock says (at most a tenth of a second).
    bool measureFrameTime = false;
    // With measureFrameTime: run() draws a frame only when it can differ
    // from the last one (input arrived, a clip or a sequence is running or
    // due, something shown changed, the window needs its picture again) and
    // otherwise sleeps until the next input or the next thing due on the
    // engine clock. Time asleep counts toward the clock and the waits; the
    // frame that wakes reports at most one nominal frame as its duration.
    bool waitWhenStill = false;
    // Seeds engine::Random; without it the seed comes from the wall clock.
    std::optional<std::uint64_t> seed;
    // Folder of the animation clips below the assets root: a clip named N is "<folder>/N.json".
    std::string clipsFolder = "clips";
};

class Engine {
public:
    Engine(Platform& platform, EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the one constructed last and still alive).
    static Engine& current();
    static Engine* currentOrNull();

    Platform& platform() { return platform_; }
    // The layout column and the window around it, as the backend reported
    // them when this frame's input was taken (layout asks for it often).
    const ScreenShape& screen() const { return screen_; }
    SceneManager& scenes() { return *scenes_; }
    const SceneManager& scenes() const { return *scenes_; }
    Resources& resources() { return resources_; }
    ClipLibrary& clips() { return *clips_; }
    TemplateLibrary& templates() { return *templates_; }
    const EngineOptions& options() const { return options_; }

    // Clock, in whole microseconds. deltaTime is the duration of the last frame.
    std::int64_t nowMicros() const { return nowMicros_; }
    std::int64_t deltaMicros() const { return deltaMicros_; }
    float deltaTime() const { return static_cast<float>(deltaMicros_) / 1e6f; }
    std::uint64_t frameCount() const { return frame_; }
    void setFrameMicros(std::int64_t micros) { options_.frameMicros = micros; }

    // Input: a key that went down in this frame; events queued by tests and
    // scripts join the platform's at the start of the next frame.
    bool keyDown(int key) const;
    void queueInput(const InputEvent& event);
    // A modal overlay takes all input while it is shown: taps reach only it
    // and what lies below it, keys only its components' onKey, and keyDown()
    // answers false elsewhere. nullptr (or the object's end) gives input back.
    void captureInput(GameObject* modal);
    GameObject* inputCapture() const;

    void runFrame();
    // Runs frames until quit is requested; returns the exit status (0).
    // With waitWhenStill it sleeps between frames while nothing can change.
    int run();
    // Microseconds of engine time until the next frame can differ from the
    // last one: 0 when the next frame is due at once, -1 when only input
    // can change what is shown.
    std::int64_t microsUntilNextChange() const;
    // Something that the frame loop cannot see (a timer counted in Update,
    // an outside service's delayed answer) changes at engine time `micros`:
    // a loop that sleeps while nothing changes wakes by then.
    void wakeAt(std::int64_t micros);
    // Frames sent to the platform to draw; with waitWhenStill a frame that
    // equals the last drawn one is not sent.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool inFrame() const { return inFrame_; }

    // A new instance of `tmpl` as the last child of `parent` (nullptr: a root
    // of the active scene). Objects made from a template carry its name.
    // nullptr (logged) when the template cannot be read.
    GameObject* instantiate(const Template& tmpl, GameObject* parent,
                            InstanceMode mode = InstanceMode::KeepLocalPlacement);

    void openUrl(const std::string& url) { platform_.openUrl(url); }
    // A sound by resource path, loaded once; 0 when it cannot be loaded.
    SoundId sound(const std::string& path);

    // What the last frame drew.
    const std::vector<DrawCommand>& drawList() const;

    // Topmost shown object under a point that catches taps, or nullptr.
    GameObject* hitTest(Vec2 point);
    // Scrolls every scroll view that clips `object` so that it is in view.
    void scrollIntoView(GameObject& object);

    // Timed sequences (see Sequence.hpp); Component::startSequence calls these.
    void startSequence(Component& owner, Sequence sequence);
    void endSequencesOf(const Component& owner);
    std::size_t runningSequenceCount() const;

    // The engine keeps destroyed things until the end of the frame, so code
    // still running on them stays safe while every reference reads as empty.
    void bury(std::shared_ptr<GameObject> object);
    void bury(std::shared_ptr<Component> component);
    void bury(std::unique_ptr<Scene> scene);
    // A scene's load began: with a real-time backend, the first frame shown
    // after it is logged with the time the load and that frame took.
    void noteSceneLoad(const std::string& name);
    std::uint64_t nextCreationIndex() { return ++creationCounter_; }
    // Components wait here for their Start (ordered by start order, then creation).
    void queueStart(Component& component);
    // Runs the Start of every waiting component that is shown.
    void runStartPass();

    // Animation players register while they live; the frame moves their clips on.
    void addAnimation(Animation* player);
    void removeAnimation(Animation* player);

private:
    struct SequenceEntry {
        Sequence::Handle handle;
        const Component* owner = nullptr;
        bool ended = false;
    };
    struct Pointer {
        bool down = false;
        Ref<Component> pressed;  // the control under the press (or a swallowing catcher)
        GameObject* pressedObject = nullptr;
        Ref<ScrollView> dragView;  // a scroll view the press may drag
        Vec2 start{};
        Vec2 last{};
        bool dragging = false;
    };

    void advanceClock();
    void waitForNextFrame();
    void handleInput();
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    void wheel(Vec2 p, float scroll);
    void keyPressed(int key);
    void runUpdatePass();
    void runSequencePass();
    void runAnimationPass();
    void releaseBuried();
    void drawFrame();
    void drawObject(const GameObject& object);
    GameObject* hitObject(GameObject& object, Vec2 point);
    void collectActiveComponents(GameObject& object, std::vector<Component*>& out);
    bool resumeSequence(SequenceEntry& entry);

    Platform& platform_;
    ScreenShape screen_;
    EngineOptions options_;
    Resources resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<DrawList> drawList_;
    Engine* previous_ = nullptr;

    std::int64_t nowMicros_ = 0;
    std::int64_t deltaMicros_ = 0;
    std::uint64_t frame_ = 0;
    double lastPlatformSeconds_ = -1;
    std::string timedScene_;  // scene whose first frame is still to be timed
    double timedSceneStart_ = 0;
    bool inFrame_ = false;
    bool slept_ = false;        // the loop slept before this frame
    bool frameChanged_ = true;  // the last frame differed from the one before
    std::uint64_t drawnFingerprint_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::vector<std::int64_t> wakeTimes_;
    bool quitRequested_ = false;
    std::uint64_t creationCounter_ = 0;

    std::vector<InputEvent> events_;
    std::vector<InputEvent> queuedEvents_;
    std::vector<int> keysDown_;
    Pointer pointer_;
    ObjectRef inputCapture_;

    std::vector<SequenceEntry> sequences_;
    const void* runningSequence_ = nullptr;
    std::vector<Component*> frameComponents_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<std::shared_ptr<GameObject>> buriedObjects_;
    std::vector<std::shared_ptr<Component>> buriedComponents_;
    std::vector<std::unique_ptr<Scene>> buriedScenes_;
    std::vector<Animation*> animations_;
    std::vector<Animation*> animationBatch_;
    std::unordered_map<std::string, SoundId> sounds_;
};

}  // namespace engine
