/*
 * Runs a timeline through a per-play Graph, which BuildGraph makes from the asset and DestroyGraph
 * takes apart while giving driven objects back. Advance moves the playhead: DeliverRange picks the
 * markers passed, DeliverOne calls their receivers, and EvaluateAt then applies the clips.
 * Receivers may call back into the director, so generation_ is compared around each delivery, and
 * a changed value means the graph and the marker indices may no longer be used. Clips count as
 * entered only in EvaluateAt while playing, and SetClipsPlaying(false) has to run before
 * DestroyGraph so that they are left properly.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/CustomClip.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/INotificationReceiver.h"
#include "engine/timeline/ITimelineAnimationTarget.h"
#include "engine/timeline/ITimelineAudioTarget.h"
#include "engine/timeline/TimelineSystem.h"

namespace engine {

ENGINE_REGISTER_ENUM(DirectorWrapMode, {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}})

ENGINE_REGISTER_STRUCT(TrackBinding, "TrackBinding")
void TrackBinding::Reflect(TypeBuilder<TrackBinding>& t) { t.Field("m_track", &TrackBinding::m_track).Field("m_object", &TrackBinding::m_object); }

ENGINE_REGISTER_STRUCT(ExposedReferenceEntry, "ExposedReferenceEntry")
void ExposedReferenceEntry::Reflect(TypeBuilder<ExposedReferenceEntry>& t) {
    t.Field("m_name", &ExposedReferenceEntry::m_name).Field("m_object", &ExposedReferenceEntry::m_object);
}

// The mapping lives in the director, so the same name can resolve to different objects under
// different directors.
ENGINE_REGISTER_STRUCT(ExposedReference, "ExposedReference")
void ExposedReference::Reflect(TypeBuilder<ExposedReference>& t) { t.Field("m_name", &ExposedReference::m_name); }
GameObject* ExposedReference::Resolve(const PlayableDirector& director) const { return director.GetReferenceValue(m_name); }

ENGINE_REGISTER_COMPONENT(PlayableDirector, "PlayableDirector")
void PlayableDirector::Reflect(TypeBuilder<PlayableDirector>& t) {
    // Play is overloaded, so the cast picks the form without arguments; a plain member pointer
    // would be ambiguous.
    t.Field("m_timeline", &PlayableDirector::m_timeline)
        .Field("m_playOnAwake", &PlayableDirector::m_playOnAwake)
        .Field("m_wrapMode", &PlayableDirector::m_wrapMode)
        .Field("m_unscaledTime", &PlayableDirector::m_unscaledTime)
        .Field("m_bindings", &PlayableDirector::m_bindings)
        .Field("m_references", &PlayableDirector::m_references)
        .Field("m_played", &PlayableDirector::Played)
        .Field("m_paused", &PlayableDirector::Paused)
        .Field("m_stopped", &PlayableDirector::Stopped)
        .Method("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Resume", &PlayableDirector::Resume)
        .Method("Stop", &PlayableDirector::Stop);
}

// What one play of the timeline keeps per track and per clip.
struct PlayableDirector::Graph {
    // The pointers lead into the asset, which therefore has to outlive the graph. The list is kept
    // sorted by time for the binary searches in DeliverRange.
    struct MarkerEntry {
        double time;
        Marker* marker;
        const TrackAsset* track;
    };
    // One per clip, at the same index as in the asset's Clips().
    struct ClipState {
        std::unique_ptr<ClipPlayable> playable;
        bool playing = false;  // entered while the director played, not left since
    };
    // The binding and what is found on it are filled in by EvaluateAt, not by BuildGraph, so a
    // track that was never evaluated has nothing to give back.
    struct Track {
        const TrackAsset* asset = nullptr;
        // Indices into clips, so that sorting leaves the clips themselves in asset order.
        std::vector<size_t> order;  // clips by start
        std::vector<ClipState> clips;
        Ref<GameObject> binding;
        // animation target
        Ref<Component> target;
        // Set once the target has had a timeline frame; DestroyGraph then owes it a
        // ReleaseTimeline.
        bool driven = false;
        // field
        Ref<Component> fieldOwner;
        // Raw address inside the component in fieldOwner; use it only while that reference still
        // holds.
        void* field = nullptr;
        std::type_index fieldType = typeid(void);
        // Field value from before the first write: what partial weights blend with and what Revert
        // restores.
        float original[4] = {0, 0, 0, 0};
        // activation
        bool activationCaptured = false;
        bool originalActive = false;
    };
    std::vector<MarkerEntry> markers;
    std::vector<Track> tracks;
};

namespace {

// Number of floats the curves supply for a field type. Float and double share the fallback of 1.
int Channels(std::type_index t) {
    if (t == typeid(Vector2)) return 2;
    if (t == typeid(Vector3)) return 3;
    if (t == typeid(Color)) return 4;
    return 1;
}

// Channels the type does not have are left as they were in `out`, so callers pass a zeroed array.
// A type not listed here reads nothing.
void ReadChannels(void* field, std::type_index t, float out[4]) {
    if (t == typeid(float)) out[0] = *static_cast<float*>(field);
    else if (t == typeid(double)) out[0] = static_cast<float>(*static_cast<double*>(field));
    else if (t == typeid(Vector2)) { auto v = *static_cast<Vector2*>(field); out[0] = v.x; out[1] = v.y; }
    else if (t == typeid(Vector3)) { auto v = *static_cast<Vector3*>(field); out[0] = v.x; out[1] = v.y; out[2] = v.z; }
    else if (t == typeid(Color)) { auto c = *static_cast<Color*>(field); out[0] = c.r; out[1] = c.g; out[2] = c.b; out[3] = c.a; }
}

// Mirror of ReadChannels; both need the same list of types, or a value would be captured and never
// written back.
void WriteChannels(void* field, std::type_index t, const float in[4]) {
    if (t == typeid(float)) *static_cast<float*>(field) = in[0];
    else if (t == typeid(double)) *static_cast<double*>(field) = in[0];
    else if (t == typeid(Vector2)) *static_cast<Vector2*>(field) = Vector2(in[0], in[1]);
    else if (t == typeid(Vector3)) *static_cast<Vector3*>(field) = Vector3(in[0], in[1], in[2]);
    else if (t == typeid(Color)) *static_cast<Color*>(field) = Color(in[0], in[1], in[2], in[3]);
}

// Finds the first component in component order that is not destroyed and implements I. On success
// `holder` refers to it, so a caller can keep the reference across frames instead of the raw
// pointer; on failure `holder` is left alone.
template <typename I>
I* FirstOf(GameObject* object, Ref<Component>& holder) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (!c->IsDestroyed())
            if (auto* i = dynamic_cast<I*>(c.get())) {
                holder.Reset(c.get());
                return i;
            }
    return nullptr;
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete Graph, which
// the header only declares.
PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

// Null while the component has no object or the object is in no world; the callers test for that.
TimelineSystem* PlayableDirector::System() const {
    GameObject* go = GetGameObject();
    return go && go->GetWorld() ? &go->GetWorld()->System<TimelineSystem>() : nullptr;
}

// Play raises Played at once, so its handlers run inside Awake; markers and clips wait for the
// first Advance.
void PlayableDirector::Awake() {
    if (m_playOnAwake) Play();
}
void PlayableDirector::OnEnable() {
    if (auto* s = System()) s->Add(this);
}
void PlayableDirector::OnDisable() {
    if (auto* s = System()) s->Remove(this);
}
// The new generation makes a delivery still on the stack return without touching the destroyed
// graph. Clips are paused first because that needs the graph.
void PlayableDirector::OnDestroy() {
    // Scene teardown: give the bound objects back without raising Stopped into a dying scene.
    ++generation_;
    if (graph_) {
        SetClipsPlaying(false);
        DestroyGraph();
    }
    state_ = PlayState::Stopped;
}

std::shared_ptr<TimelineAsset> PlayableDirector::Asset() {
    if (!asset_ && !assetLoaded_ && !m_timeline.Empty()) {
        // Set before the load, so a file that fails is tried and logged once rather than on every
        // call.
        assetLoaded_ = true;
        try {
            asset_ = TimelineAsset::LoadKey(m_timeline.key);
        } catch (const std::exception& e) {
            Log::Error("PlayableDirector", "{}: {}", World::Describe(this), e.what());
        }
    }
    return asset_;
}

// The old graph goes first because it points into the old asset's tracks, clips and markers. Stop
// covers a running director; the other branch covers a graph left by Evaluate while stopped.
void PlayableDirector::SetAsset(std::shared_ptr<TimelineAsset> asset) {
    if (state_ != PlayState::Stopped) Stop();
    else if (graph_) DestroyGraph();
    asset_ = std::move(asset);
    // Also holds for a null asset: m_timeline is then not loaded in its place.
    assetLoaded_ = true;
    time_ = 0.0;
    inclusiveNext_ = true;
    // Needed here as well, since Stop is skipped when the director was already stopped.
    ++generation_;
}

double PlayableDirector::Duration() {
    auto a = Asset();
    return a ? a->Duration() : 0.0;
}

// Works in any state and leaves the play state and the graph alone; clips follow at the next
// evaluation. Without a timeline the duration is 0, so the playhead goes to 0.
void PlayableDirector::SetTime(double time) {
    time_ = std::clamp(time, 0.0, std::max(0.0, Duration()));
    inclusiveNext_ = true;
    // Markers held back by a pause belong to the old position.
    pendingSameTime_.clear();
    ++generation_;
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    // Resuming leaves inclusiveNext_ alone; setting it would deliver the markers at the pause
    // point a second time.
    if (state_ == PlayState::Paused) {
        Resume();
        return;
    }
    if (!Asset()) {
        Log::Warning("PlayableDirector", "{}: Play without a timeline", World::Describe(this));
        return;
    }
    // An earlier Evaluate may have built the graph already; its captured original values are then
    // kept.
    if (!graph_) BuildGraph();
    state_ = PlayState::Playing;
    inclusiveNext_ = true;
    Played.Raise();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    SetAsset(std::move(asset));
    Play();
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    // Runs after the state change and while time_ is still the pause point, which the clips' last
    // frames are computed from.
    SetClipsPlaying(false);
    Paused.Raise();
}

// Clips are not restarted here: the next EvaluateAt sees them inside but not playing and enters
// them again. Held-back markers also wait for the next Advance.
void PlayableDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    Played.Raise();
}

// May be called in any state; from Stopped it still clears a graph left by Evaluate and resets the
// playhead, but raises nothing.
void PlayableDirector::Stop() {
    ++generation_;
    pendingSameTime_.clear();
    bool wasRunning = state_ != PlayState::Stopped;
    state_ = PlayState::Stopped;
    if (graph_) {
        // Before time_ is reset, so that clips get their pause call with the time they stopped at.
        SetClipsPlaying(false);
        DestroyGraph();
    }
    time_ = 0.0;
    inclusiveNext_ = true;
    // Raised last, so a handler sees a director fully at rest and can start it again.
    if (wasRunning) Stopped.Raise();
}

// Works while stopped or paused too. A graph built here stays, along with the values it captured,
// until Stop, SetAsset or OnDestroy takes it down.
void PlayableDirector::Evaluate() {
    if (!Asset()) return;
    if (!graph_) BuildGraph();
    EvaluateAt(time_, 0.0);
}

void PlayableDirector::Advance(double delta) {
    if (state_ != PlayState::Playing || !graph_) return;
    std::shared_ptr<TimelineAsset> keep = asset_;  // a receiver may switch timelines under us
    // Compared after calls that can run outside code; a difference means a jump, stop or switch
    // happened in between.
    const uint64_t generation = generation_;
    // Markers left from a pause come before the new range. They are moved out first because a
    // receiver may clear or refill the member while this loop runs.
    if (!pendingSameTime_.empty()) {
        auto pending = std::move(pendingSameTime_);
        pendingSameTime_.clear();
        for (size_t k = 0; k < pending.size(); ++k) {
            if (!DeliverOne(pending[k])) {
                // Paused again halfway: keep what follows marker k. After a jump or stop the rest
                // is dropped instead.
                if (generation_ == generation && state_ == PlayState::Paused)
                    pendingSameTime_.assign(pending.begin() + static_cast<long>(k) + 1, pending.end());
                return;
            }
        }
    }
    const double duration = keep->Duration();
    // A negative delta counts as 0, so the playhead never runs backwards here.
    double t0 = time_, t1 = time_ + std::max(0.0, delta);
    bool inclusive = inclusiveNext_;
    // Cleared before delivery: a receiver that calls SetTime sets it again, and clearing it later
    // would lose the marker at the landing point.
    inclusiveNext_ = false;
    // Each pass covers the stretch up to t1 or to the end. With duration 2, playhead 1.9 and delta
    // 0.3, t1 is 2.2: the first pass delivers (1.9, 2], then t1 becomes 0.2 and the second
    // delivers [0, 0.2].
    for (int wraps = 0;; ++wraps) {
        if (t1 <= duration) {
            if (!DeliverRange(t0, t1, inclusive)) return;
            // DeliverOne moves time_ to each marker, so the final position is set after delivery.
            time_ = t1;
            break;
        }
        if (!DeliverRange(t0, duration, inclusive)) return;
        // Zero duration would never bring t1 down, so it is held at the end like Hold. The cap on
        // wraps bounds one huge delta in the same way.
        if (m_wrapMode == DirectorWrapMode::Loop && duration > 0.0 && wraps < 10000) {
            t1 -= duration;
            t0 = 0.0;
            inclusive = true;
            continue;
        }
        time_ = duration;
        if (m_wrapMode == DirectorWrapMode::None) {
            EvaluateAt(duration, delta);
            // Evaluation runs clip code that may itself stop, jump or switch; in that case Stop
            // would undo its choice.
            if (generation_ == generation) Stop();
            return;
        }
        break;  // Hold
    }
    EvaluateAt(time_, delta);
}

// Delivers one stretch and returns true if the director is still playing undisturbed; on false the
// caller has to leave the frame as it is. With markers at 0, 1, 1 and 2, the range 0 to 1 covers
// indices 1 and 2, or 0 to 2 when inclusive.
bool PlayableDirector::DeliverRange(double from, double to, bool inclusiveFrom) {
    auto& markers = graph_->markers;
    auto byTime = [](const Graph::MarkerEntry& m, double t) { return m.time < t; };
    auto first = inclusiveFrom ? std::lower_bound(markers.begin(), markers.end(), from, byTime)
                               : std::upper_bound(markers.begin(), markers.end(), from, [](double t, const Graph::MarkerEntry& m) { return t < m.time; });
    size_t begin = static_cast<size_t>(first - markers.begin());
    size_t end = static_cast<size_t>(std::upper_bound(markers.begin(), markers.end(), to, [](double t, const Graph::MarkerEntry& m) { return t < m.time; }) - markers.begin());
    const uint64_t generation = generation_;
    for (size_t i = begin; i < end; ++i) {
        if (DeliverOne(i)) continue;
        // The graph is touched again only if the generation is unchanged; after a stop or switch
        // it may be gone.
        if (generation_ == generation && state_ == PlayState::Paused) {
            // The playhead stops at the marker that paused it; the rest of the frame waits.
            double at = graph_->markers[i].time;
            time_ = at;
            // Only markers at exactly this time are stored, because the next range starts after
            // `at` and would miss them. With markers at 1, 1 and 1.5 and a pause at the first, the
            // second is stored and 1.5 is found by the next range.
            for (size_t j = i + 1; j < end && graph_->markers[j].time == at; ++j) pendingSameTime_.push_back(j);
            // Advance returns without evaluating after a pause, so the clips are posed here at the
            // marker's time. The state is Paused, so none is newly entered.
            EvaluateAt(time_, 0.0);
        }
        return false;
    }
    return true;
}

// Hands one marker to its receivers; returns false when one of them paused, jumped, stopped or
// switched. The remaining receivers of this marker are still called first.
bool PlayableDirector::DeliverOne(size_t index) {
    const uint64_t generation = generation_;
    // A copy, because OnNotify may destroy the graph that holds the entry.
    Graph::MarkerEntry entry = graph_->markers[index];
    // Receivers that read the director's Time() see the marker's time rather than the end of the
    // frame's advance.
    time_ = entry.time;
    GameObject* target = BindingOf(entry.track);
    if (!target) target = GetGameObject();
    if (target && target->ActiveInHierarchy()) {
        // Collected before the first call, since a receiver may add or remove components and so
        // upset the loop over them. The references are checked again because an earlier receiver
        // may have destroyed a later one.
        std::vector<Ref<Component>> receivers;
        for (auto& c : target->Components())
            if (dynamic_cast<INotificationReceiver*>(c.get())) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (!c || !c->Enabled()) continue;
            // One receiver's exception is logged and does not keep the marker from the others.
            try {
                dynamic_cast<INotificationReceiver*>(c)->OnNotify(*this, *entry.marker);
            } catch (const std::exception& e) {
                Log::Error("PlayableDirector", "{} failed on {} at {}s: {}", World::Describe(c), entry.marker->Identifier(), entry.time, e.what());
            }
        }
    }
    return generation_ == generation && state_ == PlayState::Playing;
}

// Builds state for each track, muted ones included, but takes no markers from muted tracks.
// OnGraphStart comes in a second pass, when the tracks and the sorted marker list are complete.
void PlayableDirector::BuildGraph() {
    graph_ = std::make_unique<Graph>();
    if (!asset_) return;
    for (auto& t : asset_->Tracks()) {
        Graph::Track track;
        track.asset = t.get();
        track.clips.resize(t->Clips().size());
        track.order.resize(t->Clips().size());
        std::iota(track.order.begin(), track.order.end(), size_t{0});
        // Starts of 3, 1 and 2 give the order 1, 2, 0. The stable sort keeps file order for equal
        // starts.
        std::stable_sort(track.order.begin(), track.order.end(), [&](size_t a, size_t b) { return t->Clips()[a].start < t->Clips()[b].start; });
        for (size_t i = 0; i < t->Clips().size(); ++i)
            if (auto& custom = t->Clips()[i].custom) track.clips[i].playable = custom->CreatePlayable();
        graph_->tracks.push_back(std::move(track));
        if (t->Muted()) continue;
        for (auto& m : t->Markers())
            if (m->IsNotification()) graph_->markers.push_back({m->Time(), m.get(), t.get()});
    }
    // Markers were added by track and then by file position, and the stable sort keeps that order
    // for equal times.
    std::stable_sort(graph_->markers.begin(), graph_->markers.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (auto& track : graph_->tracks) {
        GameObject* binding = BindingOf(track.asset);
        for (size_t i = 0; i < track.clips.size(); ++i) {
            const TimelineClip& clip = track.asset->Clips()[i];
            if (auto& playable = track.clips[i].playable) playable->OnGraphStart(ClipFrame{this, binding, &clip, 0.0f, clip.clipIn, 0.0, 0.0});
        }
    }
}

// Takes graph_ out of the member first, so that callbacks made below find no graph. The caller
// makes sure that one exists.
void PlayableDirector::DestroyGraph() {
    std::unique_ptr<Graph> graph = std::move(graph_);
    for (auto& track : graph->tracks) {
        PostPlayback post = track.asset->GetPostPlayback();
        if (track.driven)
            if (Component* c = track.target.Get()) dynamic_cast<ITimelineAnimationTarget*>(c)->ReleaseTimeline();
        // Revert writes only if a field was found and its component still exists.
        if (post == PostPlayback::Revert && track.field && track.fieldOwner) WriteChannels(track.field, track.fieldType, track.original);
        // The activation setting is applied last to the object seen at the last evaluation. Revert
        // needs a captured state; Active and Inactive do not.
        if (GameObject* go = track.binding.Get(); go && track.asset->Kind() == TrackKind::Activation) {
            if (post == PostPlayback::Revert && track.activationCaptured) go->SetActive(track.originalActive);
            if (post == PostPlayback::Active) go->SetActive(true);
            if (post == PostPlayback::Inactive) go->SetActive(false);
        }
        for (auto& c : track.clips)
            if (c.playable) c.playable->OnGraphStop(*this);
    }
}

GameObject* PlayableDirector::BindingOf(const TrackAsset* track) const { return GetGenericBinding(track->Name()); }

// Only leaves clips: true does nothing, because entering is up to EvaluateAt. The flag is cleared
// before each call, so a repeated call finds nothing to do.
void PlayableDirector::SetClipsPlaying(bool playing) {
    if (!graph_ || playing) return;
    for (auto& track : graph_->tracks) {
        GameObject* binding = track.binding.Get();
        for (size_t i = 0; i < track.clips.size(); ++i) {
            auto& state = track.clips[i];
            if (!state.playing) continue;
            state.playing = false;
            const TimelineClip& clip = track.asset->Clips()[i];
            if (state.playable) {
                // Full weight and zero delta: this frame only tells the clip where it was left.
                // Normalized time is clamped since the playhead may lie outside the clip after a
                // jump.
                ClipFrame frame{this, binding, &clip, 1.0f, clip.LocalTime(time_), std::clamp(clip.NormalizedTime(time_), 0.0, 1.0), 0.0};
                state.playable->OnBehaviourPause(frame);
            }
            if (track.asset->Kind() == TrackKind::Audio) {
                Ref<Component> holder;
                if (auto* audio = FirstOf<ITimelineAudioTarget>(binding, holder)) audio->StopTimelineAudio(clip.audio);
            }
        }
    }
}

// Applies the clips of unmuted tracks at `time`. `delta` is only passed on to custom clips. When
// the director is not playing, poses, fields and activation are still applied, but no audio starts
// and no custom clip gets OnBehaviourPlay.
void PlayableDirector::EvaluateAt(double time, double delta) {
    if (!graph_ || !asset_) return;
    const double duration = asset_->Duration();
    const bool playing = state_ == PlayState::Playing;
    for (auto& track : graph_->tracks) {
        const TrackAsset& asset = *track.asset;
        if (asset.Muted()) continue;
        // Looked up on each evaluation because bindings can change during a play; what was cached
        // for another object is cleared so that it is found again on the new one.
        GameObject* binding = BindingOf(&asset);
        if (track.binding.Get() != binding) {
            track.binding.Reset(binding);
            track.target.Reset();
            track.fieldOwner.Reset();
            track.field = nullptr;
            track.activationCaptured = false;
        }
        switch (asset.Kind()) {
            case TrackKind::Marker:
            case TrackKind::Signal: break;
            case TrackKind::Activation: {
                if (!binding) break;
                // Captured before the first SetActive, or Revert would restore the timeline's own
                // value.
                if (!track.activationCaptured) {
                    track.activationCaptured = true;
                    track.originalActive = binding->ActiveSelf();
                }
                bool any = false;
                // The object is active while at least one clip covers the playhead.
                for (auto& c : asset.Clips()) any = any || c.Contains(time, duration);
                if (binding->ActiveSelf() != any) binding->SetActive(any);
                break;
            }
            case TrackKind::Animation: {
                if (!binding) break;
                if (asset.DrivesField()) {
                    // Searched until it succeeds, so a component added later is picked up at the
                    // next evaluation. The first component of the right type with an addressable
                    // field wins.
                    if (!track.fieldOwner) {
                        for (auto& c : binding->Components()) {
                            const TypeInfo* info = TypeRegistry::Global().FindComponentType(*c);
                            if (!info || !info->IsOrDerivesFrom(asset.ComponentType())) continue;
                            void* self = info->fromComponent(c.get());
                            const FieldInfo* f = info->FindField(asset.FieldName(), self);
                            if (!f || !f->address) continue;
                            track.fieldOwner.Reset(c.get());
                            track.field = f->address(self);
                            track.fieldType = f->type;
                            // Has to precede the first write of this play.
                            ReadChannels(track.field, track.fieldType, track.original);
                            break;
                        }
                        if (!track.fieldOwner) break;
                    }
                    int n = Channels(track.fieldType);
                    float sum[4] = {0, 0, 0, 0};
                    float total = 0.0f;
                    bool any = false;
                    // Adds up the weighted curve values; each clip's curves are read at its own
                    // local time.
                    for (size_t i : track.order) {
                        const TimelineClip& clip = asset.Clips()[i];
                        if (!clip.Contains(time, duration)) continue;
                        float w = clip.WeightAt(time);
                        float local = static_cast<float>(clip.LocalTime(time));
                        for (int ch = 0; ch < n; ++ch) sum[ch] += w * clip.curves[static_cast<size_t>(ch)].Evaluate(local);
                        total += w;
                        any = true;
                    }
                    if (!any) break;  // between clips the field keeps what the last clip left
                    float out[4];
                    // Overlapping weights above 1 are averaged: values 2 and 4 at weight 0.75 each
                    // give 4.5 / 1.5 = 3. Below 1 the original fills the rest: value 10 at weight
                    // 0.25 over an original of 2 gives 2.5 + 1.5 = 4.
                    if (total > 1.0f)
                        for (int ch = 0; ch < n; ++ch) out[ch] = sum[ch] / total;
                    else
                        for (int ch = 0; ch < n; ++ch) out[ch] = sum[ch] + (1.0f - total) * track.original[ch];
                    WriteChannels(track.field, track.fieldType, out);
                } else {
                    // The component found once is reused, so the track does not hop between
                    // several targets on one object.
                    auto* target = track.target ? dynamic_cast<ITimelineAnimationTarget*>(track.target.Get()) : FirstOf<ITimelineAnimationTarget>(binding, track.target);
                    if (!target) break;
                    track.driven = true;
                    target->BeginTimelineFrame();
                    for (size_t i : track.order) {
                        const TimelineClip& clip = asset.Clips()[i];
                        if (clip.Contains(time, duration)) target->ApplyTimelineAnimation(clip.animation, clip.LocalTime(time), clip.WeightAt(time), clip.loop);
                    }
                    target->EndTimelineFrame();
                }
                break;
            }
            case TrackKind::Audio:
            case TrackKind::Custom: {
                for (size_t i : track.order) {
                    const TimelineClip& clip = asset.Clips()[i];
                    auto& state = track.clips[i];
                    bool inside = clip.Contains(time, duration);
                    // A custom clip that does not blend gets full weight even inside an overlap.
                    float weight = clip.custom && !clip.custom->Blends() ? 1.0f : clip.WeightAt(time);
                    ClipFrame frame{this, binding, &clip, weight, clip.LocalTime(time), std::clamp(clip.NormalizedTime(time), 0.0, 1.0), delta};
                    if (asset.Kind() == TrackKind::Audio) {
                        Ref<Component> holder;
                        auto* audio = FirstOf<ITimelineAudioTarget>(binding, holder);
                        // Starting depends on the flag rather than on the clip's start time, so
                        // audio also starts in the middle of a clip after a jump or a resume. The
                        // flag is set even without a target.
                        if (inside && playing && !state.playing) {
                            state.playing = true;
                            if (audio) audio->StartTimelineAudio(clip.audio, frame.localTime, clip.volume, clip.loop);
                        } else if (!inside && state.playing) {
                            state.playing = false;
                            if (audio) audio->StopTimelineAudio(clip.audio);
                        }
                        continue;
                    }
                    if (!state.playable) continue;
                    // A clip that was never entered gets no pause call.
                    if (!inside) {
                        if (state.playing) {
                            state.playing = false;
                            state.playable->OnBehaviourPause(frame);
                        }
                        continue;
                    }
                    // Play comes before the first ProcessFrame of an entry. While stopped or
                    // paused, ProcessFrame runs without it.
                    if (playing && !state.playing) {
                        state.playing = true;
                        state.playable->OnBehaviourPlay(frame);
                    }
                    state.playable->ProcessFrame(frame);
                }
                break;
            }
        }
    }
}

// Replaces the first entry with this name or adds one. A null object keeps the entry but empties
// it. Tracks of the same name share one binding.
void PlayableDirector::SetGenericBinding(const std::string& trackName, GameObject* object) {
    for (auto& b : m_bindings)
        if (b.m_track == trackName) {
            b.m_object.Reset(object);
            return;
        }
    m_bindings.push_back({trackName, Ref<GameObject>(object)});
}

// Removes duplicates as well, so no second entry comes to light. Markers on the track then go to
// the director's own object.
void PlayableDirector::ClearGenericBinding(const std::string& trackName) {
    std::erase_if(m_bindings, [&](const TrackBinding& b) { return b.m_track == trackName; });
}

// Null for both a missing entry and an empty one. The first entry wins, the same one that
// SetGenericBinding changes.
GameObject* PlayableDirector::GetGenericBinding(const std::string& trackName) const {
    for (auto& b : m_bindings)
        if (b.m_track == trackName) return b.m_object.Get();
    return nullptr;
}

// May load the timeline. The pointers belong to the asset, so they are good only as long as it
// lives.
std::vector<const TrackAsset*> PlayableDirector::GetOutputTracks() {
    auto a = Asset();
    return a ? a->GetOutputTracks() : std::vector<const TrackAsset*>{};
}

// Same rule as for bindings: the first entry with the name is changed, otherwise one is added.
void PlayableDirector::SetReferenceValue(const std::string& name, GameObject* object) {
    for (auto& r : m_references)
        if (r.m_name == name) {
            r.m_object.Reset(object);
            return;
        }
    m_references.push_back({name, Ref<GameObject>(object)});
}

// ExposedReference::Resolve ends up here; an unknown name gives null, which clips have to expect.
GameObject* PlayableDirector::GetReferenceValue(const std::string& name) const {
    for (auto& r : m_references)
        if (r.m_name == name) return r.m_object.Get();
    return nullptr;
}

}  // namespace engine
