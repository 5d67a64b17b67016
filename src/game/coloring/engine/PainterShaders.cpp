/*
 * Builds the default shader set from the kernel factories. The braces fill the struct by position,
 * so the calls must stay in the order its members are declared.
 */
#include "game/coloring/engine/PainterShaders.h"

#include "game/coloring/engine/PainterKernels.h"

namespace game::coloring {

PainterShaders PainterShaders::Default() {
    return {PainterKernels::Background(), PainterKernels::Line(),        PainterKernels::HighlightMix(),
            PainterKernels::Color(),      PainterKernels::Mask(),        PainterKernels::Animated(),
            PainterKernels::AnimatedAll(), PainterKernels::HighlightCheckerboard(), PainterKernels::Tutorial(),
            PainterKernels::Batch()};
}

}  // namespace game::coloring
