#pragma once
// What a hint looks like and does: how long it lasts (in completed colors),
// whether the camera flies to the first clean region, and the highlight's look.
#include <cstdint>

#include "game/coloring/play/AutopilotStyle.h"

namespace game::coloring {

enum class AutopilotType : int32_t { None = 0, ToFirstBlob = 1, ToEveryBlob = 2 };

struct HintRequest {
    int32_t GroupsCount = 0;  // 0 or less stands for the default hint
    AutopilotType Autopilot = AutopilotType::None;
    coloring::AutopilotStyle AutopilotStyle = coloring::AutopilotStyle::Jump;
    bool ShowHighlight = true;
    bool IsGlowing = false;
    bool IsColored = false;
    bool IsDefaultState = true;  // the resting state in which the rewarded hint may be offered

    static const HintRequest Default;
    static const HintRequest Tutorial;
    static const HintRequest Rewarded;

    bool operator==(const HintRequest&) const = default;
};

inline constexpr HintRequest kDefaultHint{2147483647, AutopilotType::None, AutopilotStyle::Jump, true, false, false, true};
inline const HintRequest HintRequest::Default = kDefaultHint;
inline const HintRequest HintRequest::Tutorial{3, AutopilotType::ToFirstBlob, AutopilotStyle::Intro, true, true, false, false};
inline const HintRequest HintRequest::Rewarded{1, AutopilotType::ToFirstBlob, AutopilotStyle::Jump, true, true, false, false};

}  // namespace game::coloring
