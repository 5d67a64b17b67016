#pragma once
// Plays animations on numbered tracks and poses a skeleton with them. Higher
// tracks apply over lower ones. Setting an animation on a track that plays one
// cross-fades from it over the mix duration (AnimationStateData, or the
// entry's own MixDuration set right after); queued entries start when the one
// before reaches their delay. Empty animations fade a track out: to the setup
// pose on track 0, to the tracks below on the others.
//
// Notifications (Start, Interrupt, End, Complete, events) are raised after the
// state has finished changing, so handlers may set or queue animations.
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine::skeleton {

class Skeleton;

class AnimationState {
public:
    static constexpr int MaxTracks = 64;

    explicit AnimationState(std::shared_ptr<AnimationStateData> data);

    AnimationStateData& Data() const { return *data_; }

    // Unknown animation names fail with a ContentException naming the skeleton
    // and the animation; a track outside 0..MaxTracks-1 with ArgumentOutOfRange.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animationName, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry
    // starts; delay <= 0: when it ends (a looping one: its current loop), plus
    // delay, minus this entry's mix duration so the fade ends with it.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop, float delay);
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);

    // The entry playing on `track`, or null.
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // Stops the track at once; the pose it left stays until something sets it.
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale = 1;

    void Update(float delta);
    void Apply(Skeleton& skeleton);

    Event<TrackEntry&> Start;
    Event<TrackEntry&> Interrupt;
    Event<TrackEntry&> End;
    Event<TrackEntry&> Complete;
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    enum class Kind { Start, Interrupt, End, Complete, Event };
    struct Note {
        std::shared_ptr<TrackEntry> entry;
        Kind kind;
        SkeletonEvent event;
    };

    std::shared_ptr<const Animation> Find(const std::string& name) const;
    void CheckTrack(int track) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<const Animation> animation, bool loop,
                                         const TrackEntry* last);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta, bool fireEvents);
    void ApplyEntry(TrackEntry& entry, Skeleton& skeleton, float weight, MixMode mode, bool attachments, int stamp);
    void EndChain(std::shared_ptr<TrackEntry> entry);
    void EndQueue(TrackEntry& entry);
    void Notify(const std::shared_ptr<TrackEntry>& entry, Kind kind, SkeletonEvent event = {});
    void Drain();

    std::shared_ptr<AnimationStateData> data_;
    std::shared_ptr<const Animation> empty_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Note> notes_;
    bool draining_ = false;
};

}  // namespace engine::skeleton
