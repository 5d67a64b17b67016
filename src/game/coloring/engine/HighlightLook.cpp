#include "game/coloring/engine/HighlightLook.h"

#include "engine/gfx/Material.h"
#include "game/coloring/engine/PainterKernels.h"

namespace game::coloring {

HighlightLook HighlightLook::Of(const engine::gfx::Material& m) {
    HighlightLook look;
    // Unset means the plain look: a material nobody styled shows its highlight.
    look.shown = !m.HasProperty("_Alpha") || m.GetFloat("_Alpha") > 0.5f;
    look.colored = m.HasProperty("_Colored") && m.GetFloat("_Colored") > 0.5f;
    if (m.HasProperty("_Glow") && m.GetFloat("_Glow") > 0.5f) look.glow = PainterKernels::BlendWeight(m.GetFloat("_GlowT"));
    return look;
}

}  // namespace game::coloring
