#pragma once
// Plays a timeline on the objects of a scene: advances its playhead on scaled
// time (or real time) in the Timelines phase of the frame, delivers the markers
// it passes, and evaluates the clips of every track on the track's bound object.
//
// Marker delivery, the rules the story levels rely on:
// - Every marker the playhead passes is delivered once per pass, in time order
//   (ties: track order, then file order), to the enabled INotificationReceiver
//   components of the object bound to its track (unbound: the director's own
//   object), skipping an object that is inactive. Markers that are no
//   notification (Marker::IsNotification false, e.g. bookmarks) are never delivered.
// - An advance from t0 to t1 delivers markers with t0 < time <= t1. The first
//   advance after Play from a stop, or after a jump, starts at the playhead
//   inclusively (t0 <= time), so markers at time 0 and at a jump's landing are
//   delivered on the next advance, not by Play or SetTime themselves.
// - A jump (SetTime) delivers nothing between the old and the new time, in either
//   direction; jumping back and playing again delivers the markers again (a new pass).
// - Wrap modes at the end: Hold stays at the end, playing, delivering nothing more;
//   Loop delivers up to the end, then from 0 (inclusive) on in the same advance;
//   None delivers up to the end (inclusive), evaluates there and stops.
// - Pause (and time scale 0 on scaled time) delivers nothing. A receiver that pauses
//   the director stops the playhead at its marker; markers later in that frame wait
//   for Resume (those at the same time come first on the next advance). A receiver
//   that jumps, stops or switches the timeline drops the rest of the frame's markers.
// - Stop delivers nothing and puts the playhead back at 0.
// Clips: evaluated after the markers of the advance, and by Evaluate(); see
// ITimelineAnimationTarget.h, ITimelineAudioTarget.h, CustomClip.h, TimelineAsset.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

class Marker;
class TimelineSystem;

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Stopped, Playing, Paused };

// A track (by name) bound to a scene object, as scene data sets it.
struct TrackBinding {
    std::string m_track;
    Ref<GameObject> m_object;
    static void Reflect(TypeBuilder<TrackBinding>& t);
};

// A name that clips use for a scene object (ExposedReference).
struct ExposedReferenceEntry {
    std::string m_name;
    Ref<GameObject> m_object;
    static void Reflect(TypeBuilder<ExposedReferenceEntry>& t);
};

class PlayableDirector : public Component {
public:
    PlayableDirector();
    ~PlayableDirector() override;

    // --- scene data -------------------------------------------------------------
    AssetKey m_timeline;                 // content key of the timeline file, loaded on first need
    bool m_playOnAwake = false;
    DirectorWrapMode m_wrapMode = DirectorWrapMode::None;
    bool m_unscaledTime = false;         // true: real time (ignores time scale)
    std::vector<TrackBinding> m_bindings;
    std::vector<ExposedReferenceEntry> m_references;
    // -----------------------------------------------------------------------------

    Event<> Played;   // Play from a stop, and Resume
    Event<> Paused;
    Event<> Stopped;  // Stop, the end in wrap mode None, and switching timeline while playing

    // The timeline; loads m_timeline when none was set in code. A bad file is
    // logged and gives null.
    std::shared_ptr<TimelineAsset> Asset();
    // Stops what plays (raising Stopped), then takes `asset`; bindings stay (by track name).
    void SetAsset(std::shared_ptr<TimelineAsset> asset);
    double Duration();

    PlayState State() const { return state_; }
    bool IsPlaying() const { return state_ == PlayState::Playing; }
    double Time() const { return time_; }
    // A jump: see the rules above. Clamped to [0, duration].
    void SetTime(double time);

    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset);
    void Pause();
    void Resume();
    void Stop();
    // Applies the clips at the playhead now, delivering no marker.
    void Evaluate();
    // One frame's advance by `deltaSeconds` of playhead time (the timeline system
    // calls it; tests may too).
    void Advance(double deltaSeconds);

    // Track bindings, by track name (a track pointer means its name).
    void SetGenericBinding(const std::string& trackName, GameObject* object);
    void SetGenericBinding(const TrackAsset* track, GameObject* object) { SetGenericBinding(track->Name(), object); }
    void ClearGenericBinding(const std::string& trackName);
    GameObject* GetGenericBinding(const std::string& trackName) const;
    GameObject* GetGenericBinding(const TrackAsset* track) const { return track ? GetGenericBinding(track->Name()) : nullptr; }
    std::vector<const TrackAsset*> GetOutputTracks();

    void SetReferenceValue(const std::string& name, GameObject* object);
    GameObject* GetReferenceValue(const std::string& name) const;

    static void Reflect(TypeBuilder<PlayableDirector>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Graph;
    void BuildGraph();
    void DestroyGraph();
    bool DeliverRange(double from, double to, bool inclusiveFrom);
    bool DeliverOne(size_t index);
    void EvaluateAt(double time, double delta);
    void SetClipsPlaying(bool playing);
    GameObject* BindingOf(const TrackAsset* track) const;
    TimelineSystem* System() const;

    std::shared_ptr<TimelineAsset> asset_;
    bool assetLoaded_ = false;
    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    bool inclusiveNext_ = true;
    uint64_t generation_ = 0;  // changes on every jump, stop and switch: deliveries in flight end
    std::vector<size_t> pendingSameTime_;  // markers held back by a pause at their time
    std::unique_ptr<Graph> graph_;
};

}  // namespace engine
