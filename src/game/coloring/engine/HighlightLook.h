#pragma once
// How the hint highlight is drawn, read off the highlight mix material:
//   "_Alpha"   0: the highlight is hidden; unset or 1: shown.
//   "_Colored" 1: the marks take the picture's own colors (the main texture)
//              instead of the checker's grey, at the checker's alpha.
//   "_Glow"    1: the marks pulse with "_GlowT" (0..1): at its peak they turn
//              to a warm light tone and are twice as opaque; at 0 they look plain.
// The hint display writes these (glowing for the tutorial and rewarded hints).
#include <cstdint>

#include "engine/gfx/Color32.h"

namespace engine::gfx {
class Material;
}

namespace game::coloring {

struct HighlightLook {
    static constexpr engine::gfx::Color32 GlowTone{255, 236, 150, 255};

    bool shown = true;
    bool colored = false;
    uint32_t glow = 0;  // 0..256: how far into the glow the pulse is (0 when not glowing)

    static HighlightLook Of(const engine::gfx::Material& material);

    // The plain look is the checker as marked; the vector kernels draw it.
    bool Plain() const { return shown && !colored && glow == 0; }
    // A mixed highlight pixel `s` over the picture's pixel `art` in this look.
    engine::gfx::Color32 Apply(engine::gfx::Color32 s, engine::gfx::Color32 art) const {
        if (s.a == 0) return s;
        if (colored) s = {art.r, art.g, art.b, s.a};
        if (glow) {
            auto toward = [this](uint8_t v, uint8_t to) { return uint8_t((uint32_t(v) * (256 - glow) + uint32_t(to) * glow) >> 8); };
            const uint32_t a = (uint32_t(s.a) * (256 + glow)) >> 8;
            s = {toward(s.r, GlowTone.r), toward(s.g, GlowTone.g), toward(s.b, GlowTone.b), uint8_t(a > 255 ? 255 : a)};
        }
        return s;
    }
    bool operator==(const HighlightLook&) const = default;
};

}  // namespace game::coloring
