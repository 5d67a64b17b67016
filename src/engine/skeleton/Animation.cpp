/*
 * Samples keyframed timelines at a given time and blends the results into a skeleton's bones and
 * slots. Animation::Apply runs its timelines in order, and each pose property carries the stamp of
 * the last pass that touched it. The first timeline of a pass to reach a property resets it to the
 * setup pose, and later ones with the same stamp blend on top. Each new pass therefore needs a new
 * stamp, or it would build on the old pose.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {
// fmod keeps the sign and leaves less than a full turn, so one correction is enough to reach
// -180..180: 350 becomes -10 and -270 becomes 90.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

// Without keys out is left as it is, so the caller's initial values stand. Times outside the keys
// hold the first or last value.
void CurveTimeline::Evaluate(float time, int count, float out[]) const {
    if (keys.empty()) return;
    if (time <= keys.front().time || keys.size() == 1) {
        std::copy_n(keys.front().values, count, out);
        return;
    }
    if (time >= keys.back().time) {
        std::copy_n(keys.back().values, count, out);
        return;
    }
    // Needs keys sorted by time. With keys at 0, 1 and 2, time 1 picks the pair 1 and 2 at
    // fraction 0. The earlier key's curve shapes the step.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float f = a.curve.Evaluate(span > 0 ? (time - a.time) / span : 1.0f);
    for (int i = 0; i < count; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
}

void RotateTimeline::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const {
    Bone& b = *skeleton.Bones()[size_t(bone)];
    float v[1] = {0};
    Evaluate(time, 1, v);
    float target = b.Data().rotation + v[0];
    if (b.rotateStamp != o.stamp) b.rotation = b.Data().rotation, b.rotateStamp = o.stamp;
    // Setup mode adds offsets, the other mode moves towards the target. With setup rotation 10, a
    // key value of 30 and weight 0.5, two equal layers give 25 then 40 in Setup mode, but 25 then
    // 32.5 otherwise.
    if (o.mode == MixMode::Setup) {
        b.rotation += v[0] * o.weight;
    } else {
        // Wrapping takes the short way round: from -170 to 170 is -20 degrees, not 340.
        b.rotation += WrapDegrees(target - b.rotation) * o.weight;
    }
}

void TranslateTimeline::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const {
    Bone& b = *skeleton.Bones()[size_t(bone)];
    float v[2] = {0, 0};
    Evaluate(time, 2, v);
    if (b.translateStamp != o.stamp) b.x = b.Data().x, b.y = b.Data().y, b.translateStamp = o.stamp;
    if (o.mode == MixMode::Setup) {
        b.x += v[0] * o.weight;
        b.y += v[1] * o.weight;
    } else {
        b.x += (b.Data().x + v[0] - b.x) * o.weight;
        b.y += (b.Data().y + v[1] - b.y) * o.weight;
    }
}

void ScaleTimeline::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const {
    Bone& b = *skeleton.Bones()[size_t(bone)];
    float v[2] = {0, 0};
    Evaluate(time, 2, v);
    // Key values multiply the setup scale: setup 2 and key 1.5 aim at 3.
    float tx = b.Data().scaleX * v[0], ty = b.Data().scaleY * v[1];
    if (b.scaleStamp != o.stamp) b.scaleX = b.Data().scaleX, b.scaleY = b.Data().scaleY, b.scaleStamp = o.stamp;
    if (o.mode == MixMode::Setup) {
        b.scaleX += (tx - b.Data().scaleX) * o.weight;
        b.scaleY += (ty - b.Data().scaleY) * o.weight;
    } else {
        b.scaleX += (tx - b.scaleX) * o.weight;
        b.scaleY += (ty - b.scaleY) * o.weight;
    }
}

void ColorTimeline::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const {
    Slot& s = *skeleton.Slots()[size_t(slot)];
    float v[4] = {1, 1, 1, 1};
    Evaluate(time, 4, v);
    if (s.colorStamp != o.stamp) s.color = s.Data().color, s.colorStamp = o.stamp;
    Color target{v[0], v[1], v[2], v[3]};
    // Key colours are absolute, not relative to the setup colour, so the mix mode makes no
    // difference here.
    s.color = s.color + (target - s.color) * o.weight;
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const {
    if (!o.attachments || times.empty()) return;
    auto next = std::upper_bound(times.begin(), times.end(), time);
    // Attachments switch without blending, and weight plays no part. With times 0, 0.5 and 1, time
    // 0.7 gives index 1; a time before the first key uses the first name. names must run parallel
    // to times.
    size_t i = next == times.begin() ? 0 : size_t(next - times.begin()) - 1;
    Slot& s = *skeleton.Slots()[size_t(slot)];
    if (s.AttachmentName() != names[i]) skeleton.SetSlotAttachment(s, names[i]);
}

void Animation::Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const {
    for (const auto& t : timelines) t->Apply(skeleton, time, options);
}

void Animation::CollectEvents(float lastTime, float newTime, std::vector<const EventKey*>& out) const {
    // The start is excluded and the end included, so back-to-back ranges report an event on their
    // border once. An event at 0 needs a lastTime below 0. The pointers refer to this animation's
    // own events and must not outlive them.
    for (const auto& e : events)
        if (e.time > lastTime && e.time <= newTime) out.push_back(&e);
}

}  // namespace engine::skeleton
