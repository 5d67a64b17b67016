#pragma once
// How the leaving and the arriving screen take turns when the top of the
// screen stack changes. Scene data names them or gives their numbers.
#include <cstdint>

namespace game {

enum class TransitionType : int32_t {
    Simultaneous = 0,  // hide the leaving screen and show the arriving one at the same time
    HideThenShow = 1,  // hide the leaving screen, then show the arriving one
    ShowThenHide = 2,  // show the arriving screen, then hide the leaving one
    OnlyShow = 3,      // show the arriving screen; the leaving one is not touched
    OnlyHide = 4,      // hide the leaving screen; the arriving one is not touched
};

}  // namespace game
