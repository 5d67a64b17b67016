/*
 * Keeps one chain of entries per track: the current entry owns the entries it fades from
 * (mixingFrom_) and the ones queued behind it (next_). Update moves track and fade times and
 * promotes queued entries; Apply then writes poses, drops sources whose fade is complete and marks
 * entries as applied. Both steps matter, because Update frees an empty track only after Apply has
 * shown it. Changes only record notes through Notify; the public calls end with Drain, which runs
 * the handlers once the tracks are consistent.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
// Fading entries that were never allowed to finish (animations set every
// frame) are dropped beyond this depth rather than piling up.
constexpr int MaxMixDepth = 8;
}  // namespace

// Maps the ever-growing track time to a time inside the animation. With a duration of 2 and a
// track time of 5, a looping entry gives 1 and a non-looping one holds at 2. At exactly 2 the loop
// is already back at 0. The early return keeps fmod from dividing by zero.
float TrackEntry::AnimationTime() const {
    float d = animation_->Duration();
    if (d <= 0) return 0;
    if (loop_) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

// One zero-length animation without timelines serves every empty entry of this state; NewEntry
// recognizes it by pointer, not by name.
AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data)
    : data_(std::move(data)), empty_(std::make_shared<Animation>("<empty>", 0.0f)) {}

std::shared_ptr<const Animation> AnimationState::Find(const std::string& name) const {
    const auto& sd = data_->SkeletonDataPtr();
    const Animation* a = sd->FindAnimation(name);
    if (!a) throw ContentException(sd->name + ": no animation '" + name + "'");
    return std::shared_ptr<const Animation>(sd, a);  // shares the data's lifetime
}

void AnimationState::CheckTrack(int track) const {
    if (track < 0 || track >= MaxTracks) throw ArgumentOutOfRangeException("track", std::to_string(track));
}

// Unlike SetAnimation, a track outside the range gives null here instead of an exception.
TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() ? tracks_[size_t(track)].get() : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop,
                                                     const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>(std::move(animation), track, loop);
    e->empty_ = e->animation_ == empty_;
    // The mix is looked up by animation names, so a fade to or from the empty animation uses the
    // pair with "<empty>".
    if (last) e->mixDuration_ = data_->GetMix(last->AnimationName(), e->AnimationName());
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    return SetAnimation(track, Find(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop) {
    CheckTrack(track);
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    std::shared_ptr<TrackEntry> current = tracks_[size_t(track)];
    std::shared_ptr<TrackEntry> from = current;
    if (current) {
        // Setting an animation discards the queue; its entries get End without ever having had
        // Start.
        EndQueue(*current);
        if (!current->applied_) {
            // Never shown: replace it outright and fade from what it was fading from.
            from = current->mixingFrom_;
            // The replaced entry must let go of its source, which now belongs to the new entry's
            // chain.
            current->mixingFrom_.reset();
            Notify(current, Kind::Interrupt);
            Notify(current, Kind::End);
            current->ended_ = true;
        }
    }
    auto entry = NewEntry(track, std::move(animation), loop, from.get());
    // With nothing to fade from, the entry shows at full weight at once.
    if (!from) entry->mixDuration_ = 0;
    entry->mixingFrom_ = from;
    tracks_[size_t(track)] = entry;
    // A source taken over from an unshown entry was interrupted earlier, so only the entry that
    // was current until now is notified.
    if (from && from == current) Notify(from, Kind::Interrupt);
    // Keep the fading chain short.
    TrackEntry* e = entry.get();
    // Walks from the newest entry to older ones. The current entry and eight fading ones survive;
    // whatever the eighth still fades from is ended and cut off.
    for (int depth = 0; e && e->mixingFrom_; ++depth, e = e->mixingFrom_.get())
        if (depth >= MaxMixDepth) {
            EndChain(e->mixingFrom_);
            e->mixingFrom_.reset();
            break;
        }
    Notify(entry, Kind::Start);
    // Start is raised before this returns, unless the call comes from a handler; then the outer
    // Drain raises it later.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    return AddAnimation(track, Find(name), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                                         float delay) {
    CheckTrack(track);
    TrackEntry* last = GetCurrent(track);
    while (last && last->next_) last = last->next_.get();
    if (!last) {
        // On a free track the entry becomes current immediately, and a positive delay makes Update
        // and Apply pass over it until the delay runs out.
        auto entry = SetAnimation(track, std::move(animation), loop);
        entry->delay_ = std::max(0.0f, delay);
        return entry;
    }
    auto entry = NewEntry(track, std::move(animation), loop, last);
    if (delay <= 0) {
        float duration = last->GetAnimation().Duration();
        float end = duration;
        // Rounds up to the end of the loop in progress. With a duration of 2 and a track time of
        // 2.5, end is 2 * (1 + 1) = 4; a delay of 0 and a mix of 0.3 then start the entry at 3.7.
        if (last->loop_ && duration > 0) end = duration * (1 + std::floor(last->trackTime_ / duration));
        delay = std::max(0.0f, end + delay - entry->mixDuration_);
    }
    // Measured on the previous entry's track time, which that entry's own time scale drives, not
    // in real seconds.
    entry->delay_ = delay;
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto e = SetAnimation(track, empty_, false);
    // Overrides what SetAnimation chose from the mix table, or the 0 it sets when there is no
    // source.
    e->mixDuration_ = mixDuration;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (delay <= 0) delay -= mixDuration;
    auto e = AddAnimation(track, empty_, false, delay);
    e->mixDuration_ = mixDuration;
    return e;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) SetEmptyAnimation(int(i), mixDuration);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    // Moving the pointer out empties the slot before any handler runs, while the local copy keeps
    // the entry alive.
    auto current = std::move(tracks_[size_t(track)]);
    EndQueue(*current);
    EndChain(current);
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
    tracks_.clear();
}

// Ends an entry and then everything it was fading from, newest first. The ended_ flag keeps End
// from being raised twice for one entry.
void AnimationState::EndChain(std::shared_ptr<TrackEntry> entry) {
    for (auto e = std::move(entry); e; e = e->mixingFrom_) {
        if (!e->ended_) Notify(e, Kind::End);
        e->ended_ = true;
    }
}

void AnimationState::EndQueue(TrackEntry& entry) {
    for (auto e = std::move(entry.next_); e; e = e->next_) {
        Notify(e, Kind::End);
        e->ended_ = true;
    }
}

// Moves the entry's time and records the events and completions passed on the way. eventsFrom_ is
// the exclusive lower bound for the next collection, so a key on a frame boundary fires once.
void AnimationState::Advance(const std::shared_ptr<TrackEntry>& self, float delta, bool fireEvents) {
    TrackEntry& entry = *self;
    float before = entry.trackTime_;
    entry.trackTime_ += delta;
    if (!fireEvents || delta <= 0) return;
    const Animation& anim = entry.GetAnimation();
    float d = anim.Duration();
    auto fire = [&](float from, float to) {
        std::vector<const EventKey*> keys;
        anim.CollectEvents(from, to, keys);
        const auto& events = data_->SkeletonDataPtr()->events;
        for (const EventKey* k : keys) {
            SkeletonEvent ev{events[size_t(k->data)].name, k->time, k->intValue, k->floatValue, k->stringValue};
            Notify(self, Kind::Event, std::move(ev));
        }
    };
    if (d <= 0) {
        // A zero-length animation completes on its first positive step only, since its track time
        // is above 0 afterwards.
        if (before <= 0) Notify(self, Kind::Complete);
        return;
    }
    if (!entry.loop_) {
        fire(entry.eventsFrom_, std::min(entry.trackTime_, d));
        entry.eventsFrom_ = std::min(entry.trackTime_, d);
        if (before < d && entry.trackTime_ >= d) Notify(self, Kind::Complete);
        return;
    }
    float cyclesBefore = std::floor(before / d), cyclesNow = std::floor(entry.trackTime_ / d);
    // Crossing the loop end splits the range. With d = 1, going from 0.9 to 1.2 fires keys in
    // (0.9, 1], notes Complete, then fires keys up to 0.2. The reset to -1 lets a key at time 0
    // fire again in the new pass.
    if (cyclesNow > cyclesBefore) {
        fire(entry.eventsFrom_, d);
        Notify(self, Kind::Complete);
        entry.eventsFrom_ = -1;
    }
    float now = std::fmod(entry.trackTime_, d);
    fire(entry.eventsFrom_, now);
    entry.eventsFrom_ = now;
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> cur = tracks_[i];
        if (!cur) continue;
        float d = delta * cur->timeScale_;
        if (cur->delay_ > 0 && !cur->applied_ && !cur->mixingFrom_) {
            // Queued on an empty track: waits before it starts.
            cur->delay_ -= d;
            if (cur->delay_ > 0) continue;
            // The part of the step beyond the delay is not lost: a delay of 0.1 and a step of 0.25
            // start the entry 0.15 in.
            d = -cur->delay_;
            cur->delay_ = 0;
        }
        float mixDelta = delta;
        Advance(cur, d, true);
        // Queued entries whose time has come take over, each fading in over the last.
        while (cur->next_ && cur->trackTime_ >= cur->next_->delay_) {
            // Converts the overshoot from the old entry's track time back to state time. Passing
            // the delay by 0.2 at time scale 2 means 0.1 seconds, which the new entry's own time
            // scale and its fade then use. A time scale of 0 would divide by zero.
            float overReal = cur->timeScale_ > 0 ? (cur->trackTime_ - cur->next_->delay_) / cur->timeScale_ : 0;
            std::shared_ptr<TrackEntry> next = std::move(cur->next_);
            next->delay_ = 0;
            next->mixingFrom_ = cur;
            Notify(cur, Kind::Interrupt);
            tracks_[i] = next;
            Notify(next, Kind::Start);
            next->mixTime_ = 0;
            mixDelta = overReal;
            Advance(next, overReal * next->timeScale_, true);
            // The loop goes on with the new entry, so one long step can pass through several short
            // queued ones.
            cur = next;
        }
        // Entries fading out keep moving; every fade advances.
        for (TrackEntry* e = cur.get(); e->mixingFrom_; e = e->mixingFrom_.get()) {
            // The newest fade gets only the time since it began when it started in this step;
            // older fades get the full step.
            e->mixTime_ += e == cur.get() ? mixDelta : delta;
            TrackEntry& from = *e->mixingFrom_;
            from.trackTime_ += delta * from.timeScale_;
        }
        // A finished fade to nothing frees the track.
        if (cur->empty_ && !cur->mixingFrom_ && !cur->next_ && cur->applied_ && cur->trackTime_ >= cur->mixDuration_) {
            // The slot is cleared first, and cur keeps the entry alive for its End note.
            tracks_[i].reset();
            EndChain(cur);
        }
    }
    while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
    Drain();
}

void AnimationState::Apply(Skeleton& skeleton) {
    // All tracks share one stamp, so a higher track does not restart from the setup pose what a
    // lower one has written.
    int stamp = skeleton.NextApplyStamp();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* cur = tracks_[i].get();
        if (!cur || (cur->delay_ > 0 && !cur->applied_ && !cur->mixingFrom_)) continue;
        ApplyEntry(*cur, skeleton, cur->alpha_, i == 0 ? MixMode::Setup : MixMode::Replace, true, stamp);
    }
    Drain();
}

// Applies the fade source first, recursively, so the oldest entry writes first and the newest
// last. The weights of a chain sum to the weight passed in: with mixes of 0.5 and 0.25 from newest
// to oldest, the three entries get 0.5, 0.125 and 0.375.
void AnimationState::ApplyEntry(TrackEntry& entry, Skeleton& skeleton, float weight, MixMode mode, bool attachments,
                                int stamp) {
    float mix = 1;
    if (entry.mixingFrom_) {
        mix = entry.mixDuration_ > 0 ? std::min(1.0f, entry.mixTime_ / entry.mixDuration_) : 1.0f;
        // The source is applied even when mix has reached 1. In Setup mode this last write at
        // weight 0 returns properties only it keys to the setup pose.
        ApplyEntry(*entry.mixingFrom_, skeleton, weight * (1 - mix), mode, false, stamp);
        if (mix >= 1) {
            EndChain(std::move(entry.mixingFrom_));
            entry.mixingFrom_.reset();
        }
    }
    entry.GetAnimation().Apply(skeleton, entry.AnimationTime(), ApplyOptions{weight * mix, mode, attachments, stamp});
    entry.applied_ = true;
}

void AnimationState::Notify(const std::shared_ptr<TrackEntry>& entry, Kind kind, SkeletonEvent event) {
    if (entry) notes_.push_back({entry, kind, std::move(event)});
}

void AnimationState::Drain() {
    // A handler that calls back into the state lands here and leaves its notes to the loop already
    // running.
    if (draining_) return;
    draining_ = true;
    // Handlers may change the state and add notes; they run in order after these.
    for (size_t i = 0; i < notes_.size(); ++i) {
        // Copied because a handler may add notes and reallocate the vector. The note's shared
        // pointer also keeps an entry alive that has already left its track.
        Note note = notes_[i];
        TrackEntry& e = *note.entry;
        switch (note.kind) {
            case Kind::Start: e.Start.Raise(e); Start.Raise(e); break;
            case Kind::Interrupt: e.Interrupt.Raise(e); Interrupt.Raise(e); break;
            case Kind::End: e.End.Raise(e); End.Raise(e); break;
            case Kind::Complete: e.Complete.Raise(e); Complete.Raise(e); break;
            case Kind::Event: e.EventFired.Raise(e, note.event); EventFired.Raise(e, note.event); break;
        }
    }
    notes_.clear();
    draining_ = false;
}

}  // namespace engine::skeleton
