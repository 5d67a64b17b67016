#pragma once
// The base of the camera track's clip behaviours: the Framer they drive is the
// track's binding (its Framer component), found when the graph starts, so clips
// need no camera reference of their own. No binding, or one without a Framer:
// no framer, and the behaviour registers nothing.
#include "engine/core/Ref.h"
#include "engine/timeline/CustomClip.h"
#include "game/camera/Framer.h"

namespace game::camera {

class FramerBehaviour : public engine::ClipPlayable {
public:
    engine::Ref<Framer> framer;

    void OnGraphStart(const engine::ClipFrame& frame) override;
};

}  // namespace game::camera
