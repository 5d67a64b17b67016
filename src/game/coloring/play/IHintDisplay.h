#pragma once
#include "game/coloring/play/HintRequest.h"

namespace game::coloring {

// Shows a hint's look (the highlight of the selected color's regions).
class IHintDisplay {
public:
    virtual ~IHintDisplay() = default;
    virtual void SetStyleFrom(const HintRequest& request) = 0;
};

}  // namespace game::coloring
