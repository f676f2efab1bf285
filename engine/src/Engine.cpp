#include "engine/Engine.hpp"

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "SceneLoader.hpp"
#include "TemplateLibrary.hpp"
#include "engine/AnimationClip.hpp"
#include "engine/DrawList.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Time.hpp"
#include "engine/Widgets.hpp"

namespace engine {

namespace {
// The engine the static Time and Input calls answer from. They read null as zero or false, while
// Engine::current() dereferences it and so needs a living engine.
Engine* currentEngine = nullptr;
// A press becomes a drag of its scroll view once it moves this far vertically.
constexpr float kDragThreshold = 24.0f;
// In microseconds. A measured frame that took 350,000 moves the clock by 100,000, so a stall slows
// the clock down instead of making everything jump.
constexpr std::int64_t kLongestMeasuredFrame = 100000;
}  // namespace

Engine::Engine(Platform& platform, EngineOptions options)
    : platform_(platform),
      screen_(platform.screenShape()),
      options_(std::move(options)),
      resources_(options_.assetsRoot) {
    registerEngineComponents();
    resources_.setFolderFetch([this](std::string_view folder) { platform_.fetchFolder(folder); });
    previous_ = currentEngine;
    currentEngine = this;
    const std::uint64_t seed =
        options_.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::seed(seed);
    scenes_ = std::make_unique<SceneManager>(*this);
    clips_ = std::make_unique<ClipLibrary>(resources_, options_.clipsFolder);
    templates_ = std::make_unique<TemplateLibrary>(resources_);
    drawList_ = std::make_unique<DrawList>();
}

Engine::~Engine() {
    // Objects go while every service is still there for their OnDestroy.
    scenes_->unloadAll();
    // These are raw pointers into objects that have just been unloaded, so nothing may start them
    // any more.
    pendingStart_.clear();
    scenes_.reset();
    // The handles do not own their coroutine frames, so each is destroyed by hand. This comes
    // before the buried components go, because locals in a frame may still refer to its owner.
    for (SequenceEntry& e : sequences_) e.handle.destroy();
    sequences_.clear();
    buriedComponents_.clear();
    buriedObjects_.clear();
    buriedScenes_.clear();
    // If a later engine is current by now, it stays current.
    if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() { return *currentEngine; }
Engine* Engine::currentOrNull() { return currentEngine; }

bool Engine::keyDown(int key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

// Events wait here until the next handleInput, which delivers them after the platform's own. A
// non-empty queue also keeps the loop from sleeping.
void Engine::queueInput(const InputEvent& event) { queuedEvents_.push_back(event); }

void Engine::captureInput(GameObject* modal) { inputCapture_ = modal ? ObjectRef(modal) : ObjectRef(); }

// Checked afresh on each call: once the modal is destroyed or inactive, input flows to the scenes
// again without anyone releasing the capture, and an inactive modal regains it when reactivated.
GameObject* Engine::inputCapture() const {
    GameObject* modal = inputCapture_.get();
    return modal && modal->activeInHierarchy() ? modal : nullptr;
}

int Engine::run() {
    // Sleeping needs the measured clock. A fixed clock adds frameMicros per frame however long the
    // wait was, so due times could not be turned into real ones.
    const bool waitWhenStill = options_.waitWhenStill && options_.measureFrameTime;
    while (!quitRequested_) {
        runFrame();
        if (waitWhenStill && !quitRequested_) waitForNextFrame();
    }
    return 0;
}

// Gives 0 when the next frame should follow at once, -1 when nothing is due and just an event can
// change the picture, otherwise the microseconds to the earliest due time. With the clock at
// 2,500,000, a sequence due at 5,000,000 and a wake time of 3,000,000, the answer is 500,000.
std::int64_t Engine::microsUntilNextChange() const {
    // events_ still holds the input of the frame just run, so a frame that received input is
    // followed by another even if its picture did not change.
    if (frameChanged_ || !events_.empty() || !queuedEvents_.empty() || !pendingStart_.empty()) return 0;
    for (const Animation* a : animations_)
        if (!a->isDestroyed() && a->isPlaying() && a->gameObject().activeInHierarchy()) return 0;
    std::int64_t due = -1;
    auto consider = [&](std::int64_t at) {
        // A time already passed counts as 0 left, which keeps frames coming until its sequence has
        // resumed.
        const std::int64_t left = std::max<std::int64_t>(at - nowMicros_, 0);
        due = due < 0 ? left : std::min(due, left);
    };
    for (const SequenceEntry& e : sequences_)
        if (!e.ended && !e.handle.done()) consider(e.handle.promise().resumeAtMicros);
    for (std::int64_t at : wakeTimes_) consider(at);
    return due;
}

// Takes a time on the engine clock. It makes a frame happen by then but calls nothing;
// advanceClock drops the entry once the clock reaches it.
void Engine::wakeAt(std::int64_t micros) { wakeTimes_.push_back(micros); }

void Engine::waitForNextFrame() {
    // lastPlatformSeconds_ is when this frame began.
    const double nominalEnd = lastPlatformSeconds_ + static_cast<double>(options_.frameMicros) / 1e6;
    const std::int64_t due = microsUntilNextChange();
    if (due == 0) {
        // Something moves: the next frame follows at once, but no sooner
        // than a nominal frame after this one began (a display that paces
        // presents has already used that time up).
        const double left = nominalEnd - platform_.seconds();
        // Half a millisecond or less is not worth a wait. slept_ stays false on this path, so the
        // next frame is measured in full rather than as a wake from sleep.
        if (left > 0.0005) platform_.waitForEvents(left);
        return;
    }
    double timeout = -1;
    if (due > 0) {
        // The due time counts from the start of the frame, not from now. If the frame began at
        // 10.0 s, 500,000 microseconds are left and it is now 10.004 s, the wait is 0.496 s.
        // Taking the later of the two ends keeps frames at least a nominal frame apart.
        timeout = std::max(lastPlatformSeconds_ + static_cast<double>(due) / 1e6, nominalEnd) - platform_.seconds();
        if (timeout <= 0) return;
    }
    platform_.waitForEvents(timeout);
    // Tells the next advanceClock to split the elapsed time between the clock and the frame delta.
    slept_ = true;
}

// The order matters: input can create components and these must start before the update pass, and
// anything created by updates, sequences or clip events must start before it is first drawn. Scene
// changes and freeing wait until no pass is walking its list of raw pointers.
void Engine::runFrame() {
    inFrame_ = true;
    advanceClock();
    // Components that came to life since the last frame start before they see input.
    runStartPass();
    handleInput();
    runStartPass();
    runUpdatePass();
    runSequencePass();
    runAnimationPass();
    runStartPass();
    inFrame_ = false;
    scenes_->applyPendingChange();
    releaseBuried();
    drawFrame();
}

void Engine::advanceClock() {
    ++frame_;
    deltaMicros_ = options_.frameMicros;
    if (options_.measureFrameTime) {
        const double now = platform_.seconds();
        // Negative until the first measurement, so the first frame uses the nominal length.
        if (lastPlatformSeconds_ >= 0) {
            const std::int64_t elapsed = std::max<std::int64_t>(std::llround((now - lastPlatformSeconds_) * 1e6), 0);
            if (slept_) {
                // The time asleep counts toward the clock, so waits end on
                // time; clips and components see one frame at most, so a
                // move started by the waking tap does not jump ahead.
                deltaMicros_ = std::min(elapsed, options_.frameMicros);
                // After a sleep of 2,000,000 with frameMicros at 16,667, this adds 1,983,333 and
                // the common line below adds the other 16,667, so the clock covers the whole sleep
                // while deltaMicros_ stays one frame long.
                nowMicros_ += elapsed - deltaMicros_;
            } else {
                deltaMicros_ = std::min(elapsed, kLongestMeasuredFrame);
            }
        }
        lastPlatformSeconds_ = now;
    }
    slept_ = false;
    nowMicros_ += deltaMicros_;
    // A reached time left in the list would read as 0 left from then on, and the loop would not
    // sleep again.
    std::erase_if(wakeTimes_, [this](std::int64_t at) { return at <= nowMicros_; });
}

// ---------------------------------------------------------------------------
// Input

void Engine::handleInput() {
    keysDown_.clear();
    events_.clear();
    platform_.pollEvents(events_);
    screen_ = platform_.screenShape();
    events_.insert(events_.end(), queuedEvents_.begin(), queuedEvents_.end());
    queuedEvents_.clear();
    bool touched = false;
    for (const InputEvent& e : events_) {
        touched = touched || e.kind != InputEvent::Kind::Quit;
        switch (e.kind) {
        case InputEvent::Kind::PointerDown: pointerDown({e.x, e.y}); break;
        case InputEvent::Kind::PointerMove: pointerMove({e.x, e.y}); break;
        case InputEvent::Kind::PointerUp: pointerUp({e.x, e.y}); break;
        case InputEvent::Kind::Key: keyPressed(e.key); break;
        case InputEvent::Kind::Quit: quit(); break;
        case InputEvent::Kind::Wheel: wheel({e.x, e.y}, e.scroll); break;
        }
    }
    if (touched) {
        // Attention cues play again for the player who is back.
        animationBatch_.assign(animations_.begin(), animations_.end());
        for (Animation* a : animationBatch_)
            if (std::find(animations_.begin(), animations_.end(), a) != animations_.end() && !a->isDestroyed())
                a->inputArrived();
    }
}

namespace {
// The control that a tap on `hit` reaches: the first on it or above it.
Widget* controlFor(GameObject* hit) {
    // Climbing lets a tap on a label inside a button reach the button. A null hit, from a tap on
    // nothing, gives null.
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (Widget* w = c->asWidget(); w && !c->isDestroyed() && w->isControl()) return w;
    return nullptr;
}

ScrollView* scrollViewAbove(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (auto* view = o->getComponent<ScrollView>()) return view;
    return nullptr;
}

// The innermost scroll view round `hit` whose content is taller than it: a
// list that fits its view is no scroll view to the finger.
ScrollView* scrollableAbove(GameObject* hit) {
    ScrollView* view = scrollViewAbove(hit);
    while (view && view->maxScrollOffset() <= 0) view = scrollViewAbove(view->gameObject().parent());
    return view;
}
}  // namespace

void Engine::pointerDown(Vec2 p) {
    GameObject* hit = hitTest(p);
    pointer_.down = true;
    pointer_.dragging = false;
    pointer_.start = pointer_.last = p;
    Component* control = controlFor(hit);
    pointer_.pressed = control ? Ref<Component>(control) : Ref<Component>();
    ScrollView* view = scrollableAbove(hit);
    pointer_.dragView = view ? Ref<ScrollView>(view) : Ref<ScrollView>();
}

// With a press at y 100, a move to 110 is too short and only updates the last point. A move to 130
// passes the threshold, resets the last point to 100 and scrolls by -30; a further move to 135
// scrolls by -5. Sideways movement does not start a drag.
void Engine::pointerMove(Vec2 p) {
    if (!pointer_.down) return;
    ScrollView* view = pointer_.dragView.get();
    if (view && !pointer_.dragging && std::fabs(p.y - pointer_.start.y) > kDragThreshold) {
        pointer_.dragging = true;
        // Scroll by the whole way the pointer came, not only past the threshold.
        pointer_.last = pointer_.start;
    }
    if (pointer_.dragging && view) view->scrollBy(pointer_.last.y - p.y);
    pointer_.last = p;
}

void Engine::pointerUp(Vec2 p) {
    if (!pointer_.down) return;
    // The release point is treated as a move first, so a press let go far away in one step becomes
    // a drag and does not tap.
    pointerMove(p);
    pointer_.down = false;
    if (pointer_.dragging) return;
    Component* pressed = pointer_.pressed.get();
    if (!pressed) return;
    Widget* control = controlFor(hitTest(p));
    // The release must land on the control that was pressed; sliding off it cancels the tap.
    // Whether the control is interactable is asked at release, so a change during the press
    // counts.
    if (control != pressed) return;
    if (control->interactableControl()) control->tap();
}

void Engine::wheel(Vec2 p, float scroll) {
    // The innermost scroll view under the pointer that can move; one whose
    // content fits (or that is at its end) passes the wheel to the one round it.
    for (ScrollView* view = scrollableAbove(hitTest(p)); view; view = scrollableAbove(view->gameObject().parent())) {
        const float before = view->scrollOffset();
        const float after = std::clamp(before + scroll, 0.0f, view->maxScrollOffset());
        if (after == before) continue;
        view->setScrollOffset(after);
        return;
    }
}

// With a modal in place, its subtree alone receives the key and keysDown_ stays untouched, so
// Input::keyDown reports false for that key to everyone else.
void Engine::keyPressed(int key) {
    frameComponents_.clear();
    if (GameObject* modal = inputCapture()) {
        collectActiveComponents(*modal, frameComponents_);
    } else {
        keysDown_.push_back(key);
        if (Scene* s = scenes_->activeScene()) collectActiveComponents(s->rootObject(), frameComponents_);
        collectActiveComponents(scenes_->keptScene().rootObject(), frameComponents_);
    }
    // The list was gathered beforehand, so an earlier handler may have destroyed or hidden a
    // component in it. Buried components are still in memory, which makes reading the flag
    // possible.
    for (Component* c : frameComponents_)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) c->onKey(key);
}

// Finds the topmost object that catches taps, by searching front to back: later children are drawn
// over earlier ones and children over their parent, so children are tried in reverse order before
// the object itself.
GameObject* Engine::hitObject(GameObject& object, Vec2 point) {
    if (object.destroyed_ || !object.active_) return nullptr;
    const ObjectGeometry& g = object.geometry_;
    // A point outside the clip cannot reach the children, whose clipped parts are not visible, but
    // it can still hit this object, since the clip does not apply to its own drawing.
    const bool childrenReachable = !object.clipper_ || object.clipper_->clipRect().contains(point.x, point.y);
    if (childrenReachable) {
        for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it)
            if (GameObject* hit = hitObject(**it, point)) return hit;
    }
    if (object.isSceneRoot_) return nullptr;
    for (const auto& c : object.components_) {
        // One answer settles it, because every widget on the object shares the same geometry.
        if (const Widget* w = c->asWidget(); w && !c->destroyed_ && w->catchesTaps())
            return g.contains(point) ? &object : nullptr;
    }
    return nullptr;
}

GameObject* Engine::hitTest(Vec2 point) {
    // While a modal captures input, a point outside it hits nothing, even if something lies there
    // in a scene.
    if (GameObject* modal = inputCapture()) {
        if (Scene* scene = modal->scene()) scene->ensureLayout();
        return hitObject(*modal, point);
    }
    // The kept scene is drawn after the active one and so lies on top; it gets the first chance at
    // the point. Layout must be current before hitObject, which reads the stored geometry
    // directly.
    Scene& kept = scenes_->keptScene();
    kept.ensureLayout();
    if (GameObject* hit = hitObject(kept.rootObject(), point)) return hit;
    if (Scene* active = scenes_->activeScene()) {
        active->ensureLayout();
        return hitObject(active->rootObject(), point);
    }
    return nullptr;
}

void Engine::scrollIntoView(GameObject& object) {
    for (GameObject* o = object.parent(); o; o = o->parent()) {
        ScrollView* view = o->getComponent<ScrollView>();
        if (!view) continue;
        // Read again for each enclosing view, since scrolling an inner view may have moved the
        // object within the outer one.
        const Rect r = object.worldRect();
        const Rect v = view->viewportRect();
        if (r.y < v.y) view->scrollBy(r.y - v.y);
        else if (r.y + r.h > v.y + v.h) view->scrollBy(std::min(r.y - v.y, r.y + r.h - (v.y + v.h)));
    }
}

// ---------------------------------------------------------------------------
// Life cycle passes

void Engine::queueStart(Component& component) {
    // The queued flag keeps a component from standing in the queue twice, and a started one is not
    // started again.
    if (component.startQueued_ || component.started_ || component.destroyed_) return;
    component.startQueued_ = true;
    pendingStart_.push_back(&component);
}

void Engine::runStartPass() {
    while (!pendingStart_.empty()) {
        startBatch_.swap(pendingStart_);
        auto before = [](const Component* a, const Component* b) {
            if (a->startOrder_ != b->startOrder_) return a->startOrder_ < b->startOrder_;
            return a->creationIndex_ < b->creationIndex_;
        };
        // stable_sort takes a buffer from the heap; the few components a
        // steady frame starts (mostly in order already) are put in order in
        // place, as stably.
        constexpr std::size_t kSortedInPlace = 64;
        if (!std::is_sorted(startBatch_.begin(), startBatch_.end(), before)) {
            if (startBatch_.size() <= kSortedInPlace) {
                for (auto it = startBatch_.begin() + 1; it < startBatch_.end(); ++it)
                    std::rotate(std::upper_bound(startBatch_.begin(), it, *it, before), it, it + 1);
            } else {
                std::stable_sort(startBatch_.begin(), startBatch_.end(), before);
            }
        }
        for (Component* c : startBatch_) {
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_ || !c->object_->activeInHierarchy()) continue;
            c->started_ = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

// Appends parents before their children and siblings in list order. An inactive object hides its
// whole subtree, and components that have not started are left out, so Update and onKey cannot
// come before Start.
void Engine::collectActiveComponents(GameObject& object, std::vector<Component*>& out) {
    if (object.destroyed_ || !object.active_) return;
    for (const auto& c : object.components_)
        if (c->started_ && !c->destroyed_) out.push_back(c.get());
    for (const auto& child : object.children_) collectActiveComponents(*child, out);
}

void Engine::runUpdatePass() {
    // The list is fixed before the first Update, so components added by an Update wait for a later
    // frame.
    frameComponents_.clear();
    if (Scene* s = scenes_->activeScene()) collectActiveComponents(s->rootObject(), frameComponents_);
    collectActiveComponents(scenes_->keptScene().rootObject(), frameComponents_);
    for (Component* c : frameComponents_)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) c->Update();
}

void Engine::addAnimation(Animation* player) { animations_.push_back(player); }

void Engine::removeAnimation(Animation* player) { std::erase(animations_, player); }

void Engine::runAnimationPass() {
    // A copy, because advancing a player can add players to animations_ or remove them from it.
    animationBatch_.assign(animations_.begin(), animations_.end());
    for (Animation* a : animationBatch_) {
        // A player removed by an earlier one's clip event is gone from the list.
        if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) continue;
        if (!a->isDestroyed() && a->isPlaying() && a->gameObject().activeInHierarchy()) a->advance(deltaMicros_);
    }
}

// ---------------------------------------------------------------------------
// Sequences

void Engine::startSequence(Component& owner, Sequence sequence) {
    // From here the engine owns the coroutine frame and must destroy it itself.
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    // Recorded before the first resume, so that if the sequence destroys its owner while running
    // to its first wait, endSequencesOf finds the entry.
    sequences_.push_back({handle, &owner, false});
    // A running sequence can start another, so the outer address is saved and put back once the
    // inner one pauses.
    const void* outer = runningSequence_;
    runningSequence_ = handle.address();
    handle.resume();
    runningSequence_ = outer;
}

// Entries are just marked here. The call may come from inside the very sequence being ended, whose
// frame cannot be destroyed while it is executing; the sequence pass or releaseBuried erases it
// later.
void Engine::endSequencesOf(const Component& owner) {
    for (SequenceEntry& e : sequences_)
        if (e.owner == &owner) e.ended = true;
}

std::size_t Engine::runningSequenceCount() const {
    std::size_t n = 0;
    for (const SequenceEntry& e : sequences_)
        if (!e.ended && !e.handle.done()) ++n;
    return n;
}

void Engine::runSequencePass() {
    // Sequences started during this pass already ran up to their first wait.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied out, and entries are reached by index, because a resumed sequence may start
        // another and make the vector reallocate.
        Sequence::Handle handle = sequences_[i].handle;
        if (sequences_[i].ended || handle.done()) continue;
        const Sequence::promise_type& promise = handle.promise();
        // Both conditions must hold: the frame number must have gone past resumeAfterFrame and the
        // clock must have reached resumeAtMicros. A sequence with resumeAfterFrame 41 can resume
        // in frame 42 at the earliest.
        if (frame_ <= promise.resumeAfterFrame || nowMicros_ < promise.resumeAtMicros) continue;
        const void* outer = runningSequence_;
        runningSequence_ = handle.address();
        handle.resume();
        runningSequence_ = outer;
    }
    // Finished and ended sequences go, except one still on the call stack
    // (a sequence that started a frame from inside itself never happens, but
    // a nested start pass might run while one is running).
    std::erase_if(sequences_, [this](SequenceEntry& e) {
        if (!(e.ended || e.handle.done()) || e.handle.address() == runningSequence_) return false;
        e.handle.destroy();
        return true;
    });
}

void Engine::bury(std::shared_ptr<GameObject> object) { buriedObjects_.push_back(std::move(object)); }
void Engine::bury(std::shared_ptr<Component> component) { buriedComponents_.push_back(std::move(component)); }
void Engine::bury(std::unique_ptr<Scene> scene) { buriedScenes_.push_back(std::move(scene)); }

// Called once the passes are over, when their raw pointers are no longer in use. With nothing
// buried, ended sequences are left for the next sequence pass.
void Engine::releaseBuried() {
    if (buriedObjects_.empty() && buriedComponents_.empty() && buriedScenes_.empty()) return;
    // Sequences of buried components end before their memory goes.
    std::erase_if(sequences_, [this](SequenceEntry& e) {
        if (!e.ended || e.handle.address() == runningSequence_) return false;
        e.handle.destroy();
        return true;
    });
    buriedComponents_.clear();
    buriedObjects_.clear();
    buriedScenes_.clear();
}

// ---------------------------------------------------------------------------
// Objects, sounds, drawing

GameObject* Engine::instantiate(const Template& tmpl, GameObject* parent, InstanceMode mode) {
    if (parent && parent->isDestroyed()) {
        Log::error("cannot instantiate " + tmpl.path + " under a destroyed object");
        return nullptr;
    }
    Scene* scene = parent ? parent->scene() : scenes_->activeScene();
    if (!scene) {
        Log::error("cannot instantiate " + tmpl.path + ": no scene is loaded");
        return nullptr;
    }
    const nlohmann::json* doc = templates_->get(tmpl.path);
    if (!doc) return nullptr;
    SceneLoader loader(*this, *scene, tmpl.path);
    GameObject& container = parent ? *parent : scene->rootObject();
    GameObject* made = loader.buildTemplate(*doc, container, std::filesystem::path(tmpl.path).stem().string());
    if (!made) return nullptr;
    if (mode == InstanceMode::TakeContainerLayout) {
        Placement p = made->placement();
        // Works out the rectangle the template's own anchors would give it in the container, then
        // freezes its size and centres its anchors, with offset, scale and rotation neutral.
        // Pivot, alpha and animation offset keep the template's values.
        const Rect natural = anchoredRect(p, container.geometry().layoutRect);
        p.anchorMin = p.anchorMax = {0.5f, 0.5f};
        p.size = {natural.w, natural.h};
        p.position = {0, 0};
        p.scale = {1, 1};
        p.rotation = 0;
        made->setPlacement(p);
    }
    // Activation comes last, so it finds a complete subtree with its final placement.
    scene->activate(*made);
    return made;
}

// Whatever id the platform returns is remembered, so each path is loaded once and later calls are
// a map lookup.
SoundId Engine::sound(const std::string& path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    const SoundId id = platform_.loadSound(path);
    sounds_.emplace(path, id);
    return id;
}

const std::vector<DrawCommand>& Engine::drawList() const { return drawList_->commands(); }

void Engine::drawObject(const GameObject& object) {
    if (object.destroyed_ || !object.active_) return;
    const ObjectGeometry& g = object.geometry_;
    if (!object.isSceneRoot_) {
        // Remembers where this object's commands begin, so cullFrom is given that start and not
        // the commands of objects drawn earlier.
        const std::size_t first = drawList_->size();
        for (const auto& c : object.components_)
            if (const Widget* w = c->asWidget(); w && !c->destroyed_) w->draw(*drawList_, g, g.alpha);
        drawList_->cullFrom(first);
    }
    if (object.clipper_) drawList_->pushClip(object.clipper_->clipRect());
    // Under a clip with no area nothing below can show.
    if (!drawList_->clippedAway())
        for (const auto& child : object.children_) drawObject(*child);
    // Matches the push above even when the children were skipped; without it the clip would stay
    // on for the siblings drawn next.
    if (object.clipper_) drawList_->popClip();
}

void Engine::drawFrame() {
    drawList_->clear();
    // Layout is redone every frame, so even fields poked directly show up.
    if (Scene* s = scenes_->activeScene()) {
        s->markLayoutDirty();
        s->ensureLayout();
        drawObject(s->rootObject());
    }
    Scene& kept = scenes_->keptScene();
    kept.markLayoutDirty();
    kept.ensureLayout();
    drawObject(kept.rootObject());
    drawList_->dropHidden(screen_.window);
    // A loop that waits while nothing changes draws only frames that differ
    // from the last one drawn; scripted and fixed-clock runs draw every frame.
    frameChanged_ = true;
    if (options_.waitWhenStill && options_.measureFrameTime) {
        const std::uint64_t fingerprint = drawList_->fingerprint();
        const bool redraw = platform_.takeRedrawRequest();
        frameChanged_ = framesDrawn_ == 0 || fingerprint != drawnFingerprint_;
        drawnFingerprint_ = fingerprint;
        if (!frameChanged_ && !redraw) return;
    }
    platform_.drawFrame(drawList_->commands());
    ++framesDrawn_;
    if (!timedScene_.empty()) {
        char line[160];
        std::snprintf(line, sizeof line, "scene %s: first frame presented %.1f ms after its load began",
                      timedScene_.c_str(), (platform_.seconds() - timedSceneStart_) * 1e3);
        Log::info(line);
        timedScene_.clear();
    }
}

// A second load noted before a frame is presented replaces the first, and its time counts from the
// later start.
void Engine::noteSceneLoad(const std::string& name) {
    if (!platform_.realTime()) return;
    timedScene_ = name;
    timedSceneStart_ = platform_.seconds();
}

// ---------------------------------------------------------------------------
// Static views of the running engine

float Time::deltaTime() { return currentEngine ? currentEngine->deltaTime() : 0.0f; }
double Time::time() { return currentEngine ? static_cast<double>(currentEngine->nowMicros()) / 1e6 : 0.0; }
std::int64_t Time::micros() { return currentEngine ? currentEngine->nowMicros() : 0; }
bool Input::keyDown(int key) { return currentEngine && currentEngine->keyDown(key); }

namespace detail {
std::int64_t sequenceClockMicros() { return currentEngine ? currentEngine->nowMicros() : 0; }
std::uint64_t sequenceClockFrame() { return currentEngine ? currentEngine->frameCount() : 0; }
}  // namespace detail

// Rounds to the nearest microsecond, so 0.0166667 gives 16,667; zero and negative durations give
// 0.
std::int64_t toMicros(double seconds) { return seconds <= 0 ? 0 : std::llround(seconds * 1e6); }

// Returning normally sends the coroutine to its final suspend point, so an error ends that one
// sequence instead of passing through resume() into the frame loop.
void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight, which is how its type and message become available
        // here.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a timed sequence ended by an error: ") + e.what());
    } catch (...) {
        Log::error("a timed sequence ended by an unknown error");
    }
}

}  // namespace engine
