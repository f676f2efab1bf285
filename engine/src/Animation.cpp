#include "engine/Animation.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void Animation::bind(TypeBinder<Animation>& b) {
    b.field("playOnStart", &Animation::playOnStart);
    b.field("replayOnInput", &Animation::replayOnInput);
    b.op("Play", &Animation::Play);
    b.op("Stop", &Animation::Stop);
}

void Animation::Awake() { engine().addAnimation(this); }

void Animation::Start() {
    if (!playOnStart.empty()) Play(playOnStart);
}

void Animation::inputArrived() {
    // Before its Start the clip has not played yet (Start plays it); a clip
    // still running, the cue's own or another, runs on undisturbed.
    if (replayOnInput && !playOnStart.empty() && isStarted() && !isPlaying()) Play(playOnStart);
}

void Animation::OnDestroy() { engine().removeAnimation(this); }

// The name outlasts the playing: neither Stop nor the clip's end clears clip_.
const std::string& Animation::clipName() const {
    static const std::string none;
    return clip_ ? clip_->name : none;
}

bool Animation::isPlaying(std::string_view name) const { return isPlaying() && clip_->name == name; }

void Animation::Play(const std::string& name) {
    if (isDestroyed() || !gameObject().activeInHierarchy()) return;
    if (isPlaying(name)) return;  // runs on
    const AnimationClip* clip = engine().clips().get(name);
    if (!clip) return;
    if (isPlaying()) {
        settleInterrupted(*clip);
        // The cut clip's promised end comes first; when it hides the object
        // (or starts a clip of its own) the new clip has nothing left to play.
        if (!fireEventsWhenCut() || !gameObject().activeInHierarchy()) return;
    }
    clip_ = clip;
    time_ = 0;
    firedTo_ = -1;
    playing_ = true;
    ++generation_;
    targets_.resize(clip->tracks.size());
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const std::string& path = clip->tracks[i].target;
        GameObject* target = path.empty() ? &gameObject() : gameObject().find(path);
        if (!target) Log::error("clip " + name + ": no object " + path + " below " + gameObject().name());
        targets_[i] = target ? ObjectRef(target) : ObjectRef();
    }
    apply(0);
}

void Animation::Stop() { playing_ = false; }

void Animation::settleInterrupted(const AnimationClip& next) {
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        const ClipTrack& track = clip_->tracks[i];
        // Colours have no rest of their own: the game sets them.
        if (track.property == ClipProperty::Color) continue;
        const bool drivenNext = std::any_of(next.tracks.begin(), next.tracks.end(), [&](const ClipTrack& t) {
            return t.property == track.property && t.target == track.target;
        });
        GameObject* target = targets_[i].get();
        if (drivenNext || !target) continue;
        switch (track.property) {
        case ClipProperty::Scale: target->setScale({1, 1}); break;
        case ClipProperty::Position: target->setAnimationOffset({0, 0}); break;
        case ClipProperty::Rotation: target->setRotation(0); break;
        case ClipProperty::Alpha: target->setAlpha(1); break;
        case ClipProperty::Color: break;
        }
    }
}

void Animation::apply(std::int64_t micros) {
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        GameObject* target = targets_[i].get();
        if (!target) continue;
        const ClipTrack& track = clip_->tracks[i];
        const std::array<float, 4> v = track.sample(micros);
        switch (track.property) {
        case ClipProperty::Scale: target->setScale({v[0], v[1]}); break;
        case ClipProperty::Position: target->setAnimationOffset({v[0], v[1]}); break;
        case ClipProperty::Rotation: target->setRotation(v[0]); break;
        case ClipProperty::Alpha: target->setAlpha(v[0]); break;
        case ClipProperty::Color: {
            const Color c{v[0], v[1], v[2], v[3]};
            if (auto* image = target->getComponent<Image>()) image->color = c;
            else if (auto* text = target->getComponent<Text>()) text->color = c;
            break;
        }
        }
    }
}

bool Animation::fireEventsWhenCut() {
    playing_ = false;
    const AnimationClip& cut = *clip_;
    if (cut.loop) return true;  // a loop has no end to keep
    const std::int64_t from = firedTo_;
    firedTo_ = cut.lengthMicros;
    return fireEvents(from, cut.lengthMicros, true);
}

bool Animation::fireEvents(std::int64_t fromExclusive, std::int64_t toInclusive, bool onlyWhenCut) {
    const std::uint64_t generation = generation_;
    for (const ClipEvent& e : clip_->events) {
        if (e.micros <= fromExclusive || e.micros > toInclusive) continue;
        if (onlyWhenCut && !e.firesWhenCut) continue;
        bool called = false;
        for (const auto& c : gameObject().components()) {
            if (c->isDestroyed() || !c->typeInfo() || !c->typeInfo()->op(e.operation)) continue;
            c->invoke(e.operation, e.arg);
            called = true;
            break;
        }
        if (!called) Log::error("clip " + clip_->name + ": no operation " + e.operation + " on " + gameObject().name());
        // An event may destroy this player or start another clip on it.
        if (isDestroyed() || generation != generation_) return false;
    }
    return true;
}

void Animation::advance(std::int64_t micros) {
    if (!isPlaying()) return;
    const std::int64_t length = clip_->lengthMicros;
    std::int64_t next = time_ + micros;
    // A looping clip of length 0 takes the one-shot path below, which avoids a modulo by zero.
    if (clip_->loop && length > 0) {
        if (next >= length) {
            // With length 1000, time 900 and a step of 300, the events in (900, 1000] fire first,
            // then time becomes 200 and those from 0 to 200 follow.
            if (!fireEvents(firedTo_, length)) return;
            next %= length;
            firedTo_ = -1;
        }
        time_ = next;
        apply(time_);
        if (!fireEvents(firedTo_, time_)) return;
        firedTo_ = time_;
        return;
    }
    if (next >= length) next = length;
    time_ = next;
    apply(time_);
    // All state is settled before the events fire, so a last event may Play a clip without its
    // fresh state being overwritten here.
    const std::int64_t from = firedTo_;
    firedTo_ = time_;
    if (time_ >= length) playing_ = false;
    fireEvents(from, time_);
}

}  // namespace engine
