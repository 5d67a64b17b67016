/*
 * Fixes the shared horizontal-or-vertical layout to its vertical form by passing true to the base
 * constructor.
 */
#pragma once
// Children top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace engine
