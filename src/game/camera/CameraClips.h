#pragma once
// The clips of camera tracks (custom tracks bound to the object with the Framer):
//   { "name": "Camera", "kind": "Custom", "clips": [
//       { "start": 0, "duration": 3, "easeOut": 1, "type": "StaticFrameClip",
//         "fields": { "m_position": [0, 2], "m_size": 6, "m_removeCondition": "WhenClipEnds" } },
//       { "start": 2, "type": "BumpClip", "fields": { "m_template": { "m_bumpTime": 0.3, "m_bumpVector": [0, -0.5] } } },
//       { "start": 3, "duration": 2, "easeIn": 0.5, "easeOut": 0.5, "type": "OffsetClip",
//         "fields": { "m_template": { "m_offset": [1, 0], "m_zoom": 1.5, "m_rotation": 5 } } } ] }
// Bump clips always last 0.2 s and do not blend.
#include "engine/math/Vector2.h"
#include "engine/timeline/CustomClip.h"
#include "game/camera/EffectPlayableBehaviour.h"
#include "game/camera/RemoveCondition.h"

namespace game::camera {

// The base of frame clips.
class DynamicFrameClip : public engine::CustomClip {
public:
    camera::RemoveCondition m_removeCondition = RemoveCondition::WhenClipEnds;
    camera::RemoveCondition FrameRemoveCondition() const { return m_removeCondition; }
    static void Reflect(engine::TypeBuilder<DynamicFrameClip>& t);
};

class StaticFrameClip : public DynamicFrameClip {
public:
    engine::Vector2 m_position;
    float m_size = 15.0f;
    float m_rotation = 0.0f;

    engine::Vector2 Position() const { return m_position; }
    float Size() const { return m_size; }
    float Rotation() const { return m_rotation; }
    std::unique_ptr<engine::ClipPlayable> CreatePlayable() const override;
    static void Reflect(engine::TypeBuilder<StaticFrameClip>& t);
};

class BumpClip : public engine::CustomClip {
public:
    static constexpr double Duration = 0.2;
    BumpBehaviour m_template;

    std::optional<double> FixedDuration() const override { return Duration; }
    std::unique_ptr<engine::ClipPlayable> CreatePlayable() const override;
    static void Reflect(engine::TypeBuilder<BumpClip>& t);
};

class OffsetClip : public engine::CustomClip {
public:
    OffsetBehaviour m_template;
    std::unique_ptr<engine::ClipPlayable> CreatePlayable() const override;
    static void Reflect(engine::TypeBuilder<OffsetClip>& t);
};

}  // namespace game::camera
