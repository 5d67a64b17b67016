/*
 * Turns camera clip data into the playables that drive the framer. Registration ties the type
 * names used in timeline data to these classes, and Reflect names their fields. CreatePlayable
 * then copies the loaded values into a fresh behaviour.
 */
#include "game/camera/CameraClips.h"

#include "engine/reflect/Reflect.h"
#include "game/camera/FramePlayableBehaviour.h"

// The strings are the spellings timeline data uses for m_removeCondition, so renaming one breaks
// existing clips.
ENGINE_REGISTER_ENUM(game::camera::RemoveCondition, {{"WhenClipEnds", game::camera::RemoveCondition::WhenClipEnds},
                                                     {"WhenAddedOtherFrame", game::camera::RemoveCondition::WhenAddedOtherFrame}})
ENGINE_REGISTER_STRUCT(game::camera::DynamicFrameClip, "DynamicFrameClip")
ENGINE_REGISTER_STRUCT(game::camera::StaticFrameClip, "StaticFrameClip")
ENGINE_REGISTER_STRUCT(game::camera::BumpClip, "BumpClip")
ENGINE_REGISTER_STRUCT(game::camera::OffsetClip, "OffsetClip")

namespace game::camera {

void DynamicFrameClip::Reflect(engine::TypeBuilder<DynamicFrameClip>& t) {
    t.Base<engine::CustomClip>().Field("m_removeCondition", &DynamicFrameClip::m_removeCondition);
}

void StaticFrameClip::Reflect(engine::TypeBuilder<StaticFrameClip>& t) {
    // Building on DynamicFrameClip brings in m_removeCondition, so it is not listed here.
    t.Base<DynamicFrameClip>().Field("m_position", &StaticFrameClip::m_position).Field("m_size", &StaticFrameClip::m_size).Field("m_rotation", &StaticFrameClip::m_rotation);
}

std::unique_ptr<engine::ClipPlayable> StaticFrameClip::CreatePlayable() const {
    // The weight stays 0 here; the behaviour sets it when its clip starts to play.
    auto frame = std::make_unique<StaticFrame>();
    frame->position = m_position;
    frame->size = m_size;
    frame->rotation = m_rotation;
    frame->removeCondition = m_removeCondition;
    return frame;
}

void BumpClip::Reflect(engine::TypeBuilder<BumpClip>& t) { t.Base<engine::CustomClip>().Field("m_template", &BumpClip::m_template); }
// The template is copied, so playables share no bump state. m_bumpTime is a fraction of the fixed
// 0.2 s: 0.3 peaks at 0.06 s.
std::unique_ptr<engine::ClipPlayable> BumpClip::CreatePlayable() const { return std::make_unique<BumpBehaviour>(m_template); }

void OffsetClip::Reflect(engine::TypeBuilder<OffsetClip>& t) { t.Base<engine::CustomClip>().Field("m_template", &OffsetClip::m_template); }
std::unique_ptr<engine::ClipPlayable> OffsetClip::CreatePlayable() const { return std::make_unique<OffsetBehaviour>(m_template); }

}  // namespace game::camera
