#pragma once
// Clips of custom tracks: a record type of the game (the camera's frame clips,
// for instance) that builds one playable per director that plays it.
//
//     struct ShakeClip : engine::CustomClip {
//         float m_strength = 1;
//         std::unique_ptr<engine::ClipPlayable> CreatePlayable() const override;
//         static void Reflect(engine::TypeBuilder<ShakeClip>& t);   // t.Base<engine::CustomClip>()...
//     };
//     ENGINE_REGISTER_STRUCT(ShakeClip, "ShakeClip")
//
// Lifecycle of a playable, in this order:
//   OnGraphStart       when the director builds its graph (first Play or Evaluate after a stop)
//   OnBehaviourPlay    when the playhead enters the clip while the director plays,
//                      and on Resume for a clip under the playhead
//   ProcessFrame       every evaluation while the clip is under the playhead
//   OnBehaviourPause   when the playhead leaves the clip, or the director pauses or stops
//   OnGraphStop        when the director stops or switches timeline
#include <memory>
#include <optional>

#include "engine/reflect/ReflectFwd.h"

namespace engine {

class GameObject;
class PlayableDirector;
class TimelineClip;

struct ClipFrame {
    PlayableDirector* director = nullptr;
    GameObject* binding = nullptr;  // the track's bound object, may be null
    const TimelineClip* clip = nullptr;
    float weight = 1.0f;            // ease-in/out weight, 1 for clips that do not blend
    double localTime = 0.0;         // (playhead - start) x speed + clip-in
    double normalizedTime = 0.0;    // (playhead - start) / duration, in [0, 1]
    double deltaTime = 0.0;         // the director's advance of this frame (0 for a jump or Evaluate)
};

class ClipPlayable {
public:
    virtual ~ClipPlayable() = default;
    // `frame` carries the director, the track's binding at that moment and the clip
    // (weight 0, times at the clip's start).
    virtual void OnGraphStart(const ClipFrame& frame) {}
    virtual void OnBehaviourPlay(const ClipFrame& frame) {}
    virtual void ProcessFrame(const ClipFrame& frame) {}
    virtual void OnBehaviourPause(const ClipFrame& frame) {}
    virtual void OnGraphStop(PlayableDirector& director) {}
};

class CustomClip {
public:
    virtual ~CustomClip() = default;
    virtual std::unique_ptr<ClipPlayable> CreatePlayable() const = 0;
    // A clip type with a fixed length sets it here: its clips take this duration
    // (a different "duration" in the file is an error) and never blend.
    virtual std::optional<double> FixedDuration() const { return std::nullopt; }
    // False: ease-in and ease-out are errors in the file and the weight is always 1.
    virtual bool Blends() const { return !FixedDuration().has_value(); }

    static void Reflect(TypeBuilder<CustomClip>& t);
};

}  // namespace engine
