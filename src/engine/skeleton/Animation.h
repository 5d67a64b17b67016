#pragma once
// A named animation: timelines of keyed values (bone rotate, translate and
// scale; slot attachment and color) and a list of events, over `Duration`
// seconds. Values between keys follow each key's Curve.
//
// How a timeline writes its value (the animation state decides the mode). The
// first write to a property in one apply starts from the setup pose; then
// - MixMode::Setup (the lowest track): every entry adds its offset from setup
//   times its weight. Entries mixing with weights (1 - m) and m thus give
//   exactly the weighted blend, and a property that only one of them keys
//   blends towards the setup pose.
// - MixMode::Replace (higher tracks): the value moves towards the keyed one by
//   the weight, so a track over another overrides what it keys, and fades
//   back to what the tracks below give (or the setup pose).
// Properties that no playing animation keys keep whatever was set on them (a
// bone follower, inertia or game code may set them).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

class Skeleton;

enum class MixMode { Setup, Replace };

struct ApplyOptions {
    float weight = 1;
    MixMode mode = MixMode::Setup;
    bool attachments = true;  // entries fading out leave attachment switches to the entry fading in
    int stamp = 0;            // identifies one apply, for MixMode::Setup's first write
};

// One key of a numeric timeline; `curve` leads to the next key.
struct Keyframe {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Curve curve;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const = 0;
};

// Shared by the numeric timelines: keys sorted by time, interpolated.
class CurveTimeline : public Timeline {
public:
    std::vector<Keyframe> keys;
    // The values at `time` (the first key's before it, the last key's after).
    void Evaluate(float time, int count, float out[]) const;
};

class RotateTimeline : public CurveTimeline {
public:
    int bone = 0;  // values[0]: degrees added to the setup rotation
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const override;
};

class TranslateTimeline : public CurveTimeline {
public:
    int bone = 0;  // values[0..1]: offset from the setup position
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const override;
};

class ScaleTimeline : public CurveTimeline {
public:
    int bone = 0;  // values[0..1]: factors of the setup scale
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const override;
};

class ColorTimeline : public CurveTimeline {
public:
    int slot = 0;  // values[0..3]: r, g, b, a
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const override;
};

class AttachmentTimeline : public Timeline {
public:
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const override;
};

struct EventKey {
    float time = 0;
    int data = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }

    std::vector<std::shared_ptr<const Timeline>> timelines;
    std::vector<EventKey> events;  // sorted by time

    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const;
    // Appends the events with lastTime < time <= newTime (times within one pass).
    void CollectEvents(float lastTime, float newTime, std::vector<const EventKey*>& out) const;

private:
    std::string name_;
    float duration_;
};

}  // namespace engine::skeleton
