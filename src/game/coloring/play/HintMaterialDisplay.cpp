/*
 * Turns a hint's flags into shader values on the highlight image's material, and animates the glow
 * from game time. SetStyleFrom writes the switches, and Update reads the glow switch back from the
 * material, so no copy of the hint is kept here.
 */
#include "game/coloring/play/HintMaterialDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Material.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"

namespace game::coloring {

ENGINE_REGISTER_COMPONENT(HintMaterialDisplay, "HintMaterialDisplay")

void HintMaterialDisplay::Reflect(engine::TypeBuilder<HintMaterialDisplay>& t) {
    t.Field("m_highlightRenderer", &HintMaterialDisplay::m_highlightRenderer);
    t.Field("m_tutorialPulseLength", &HintMaterialDisplay::m_tutorialPulseLength);
}

void HintMaterialDisplay::SetStyleFrom(const HintRequest& request) {
    if (!m_highlightRenderer || !m_highlightRenderer->GetMaterial()) return;
    engine::gfx::Material& material = *m_highlightRenderer->GetMaterial();
    material.SetFloat("_Glow", request.IsGlowing ? 1.0f : 0.0f);
    material.SetFloat("_Colored", request.IsColored ? 1.0f : 0.0f);
    material.SetFloat("_Alpha", request.ShowHighlight ? 1.0f : 0.0f);
}

// Maps the sine from -1..1 to 0..1, so the pulse is 0.5 at time 0. The field multiplies the time,
// so a larger value pulses faster: 1 gives a cycle of about 6.28 seconds, 2 about 3.14.
float HintMaterialDisplay::GlowT(float seconds) const {
    return std::clamp((std::sin(seconds * m_tutorialPulseLength) + 1.0f) / 2.0f, 0.0f, 1.0f);
}

void HintMaterialDisplay::Update() {
    if (!m_highlightRenderer || !m_highlightRenderer->GetMaterial()) return;
    engine::gfx::Material& material = *m_highlightRenderer->GetMaterial();
    // The pulse only shows while glowing; writing it otherwise would make the
    // highlight layer be drawn again every frame for nothing.
    if (material.GetFloat("_Glow") > 0.5f) material.SetFloat("_GlowT", GlowT(engine::Time::TimeSinceStart()));
}

}  // namespace game::coloring
