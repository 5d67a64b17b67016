#pragma once
// What the rewarded hint button needs of the coloring controller: when the
// win starts, when the hint changes and which hint it is, whether the page is
// complete, and a way to show the rewarded hint.
#include "engine/event/Event.h"
#include "game/coloring/play/HintRequest.h"

namespace game::coloring {

class IRewardedHintSource {
public:
    virtual ~IRewardedHintSource() = default;
    virtual engine::Event<>& WinStartedEvent() = 0;
    virtual engine::Event<>& HintChangedEvent() = 0;
    virtual const HintRequest& CurrentHint() const = 0;
    virtual bool IsPageComplete() const = 0;
    virtual void ShowRewardedHint() = 0;
};

}  // namespace game::coloring
