#pragma once
// The animation player of an object: plays clips by name. Asking for the
// clip that is running lets it run on (asking every frame still plays it
// through); asking for it after it ended, or for another clip, plays it from
// the start. Clips advance only while the object is shown. Another clip cut
// short by a new one returns what only it drove to rest, and fires the events
// it had not reached that are marked to fire when cut; the others are
// dropped. Stop halts a clip where it is and fires nothing.
//
// An attention cue (a button that pulses to be pressed) is a clip of a few
// seconds played on start and, with `replayOnInput`, again after the
// player's next input once it has ended: it moves while someone is there to
// see it and rests (costing no frames) when nobody touches the screen.
#include <string>
#include <vector>

#include "engine/AnimationClip.hpp"
#include "engine/Registry.hpp"

namespace engine {

class Animation : public Component {
public:
    std::string playOnStart;     // a clip to play when the component starts
    bool replayOnInput = false;  // plays playOnStart again on input, once it has ended

    static void bind(TypeBinder<Animation>& b);

    void Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return clip_ != nullptr && playing_; }
    bool isPlaying(std::string_view clipName) const;
    // The clip played last (running or ended); empty before any.
    const std::string& clipName() const;

    // Moves the clip on by `micros`: applies its tracks and fires its events.
    void advance(std::int64_t micros);
    // The player touched the screen, a key or the wheel (the engine calls this).
    void inputArrived();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void apply(std::int64_t micros);
    // A clip cut short leaves no pose: what the running clip drove and `next`
    // does not returns to rest (scale 1, no offset, rotation 0, alpha 1). A
    // clip that ended keeps its last pose.
    void settleInterrupted(const AnimationClip& next);
    // False when an event destroyed the player or started another clip.
    bool fireEvents(std::int64_t fromExclusive, std::int64_t toInclusive, bool onlyWhenCut = false);
    // The running clip is cut short: its events marked to fire when cut and
    // not yet reached fire now. False as fireEvents.
    bool fireEventsWhenCut();

    const AnimationClip* clip_ = nullptr;
    std::int64_t time_ = 0;
    std::int64_t firedTo_ = -1;  // events up to this time have fired
    bool playing_ = false;
    std::uint64_t generation_ = 0;  // changes when a clip starts, so events can tell
    std::vector<ObjectRef> targets_;
};

}  // namespace engine
