#pragma once
// Writes the hint's look into the highlight image's material: "_Glow",
// "_Colored", "_Alpha", and every frame while it glows the pulse "_GlowT" (0..1).
// The highlight image is the canvas display's highlight layer, whose material
// is the highlight mix material; it reads the look from there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/coloring/play/IHintDisplay.h"

namespace engine {
class RawImage;
}

namespace game::coloring {

class HintMaterialDisplay : public engine::Component, public IHintDisplay {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::RawImage> m_highlightRenderer;
    float m_tutorialPulseLength = 1;
    // ----------------------------------------------------------------------------

    void SetStyleFrom(const HintRequest& request) override;
    // The pulse at game time `seconds`.
    float GlowT(float seconds) const;

    static void Reflect(engine::TypeBuilder<HintMaterialDisplay>& t);

protected:
    void Update() override;
};

}  // namespace game::coloring
