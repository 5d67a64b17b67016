#pragma once
// When a frame source leaves the framer.
#include <cstdint>

namespace game::camera {

enum class RemoveCondition : int32_t {
    WhenClipEnds = 0,         // the source removes itself when its clip stops
    WhenAddedOtherFrame = 1,  // the framer drops it as soon as another frame is added
};

}  // namespace game::camera
