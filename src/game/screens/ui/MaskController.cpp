/*
 * Copies m_threshold into the mask property of the material that the object's graphic or sprite
 * uses. Awake keeps the material and the starting threshold, Step follows material changes and
 * writes when the value differs, and OnDestroy writes the starting threshold back. All writes go
 * to the material held in the member.
 */
#include "game/screens/ui/MaskController.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(game::screens::MaskController, "MaskController")

namespace game::screens {

void MaskController::Reflect(engine::TypeBuilder<MaskController>& t) { t.Field("m_threshold", &MaskController::m_threshold); }

int MaskController::MaskThreshold() {
    static const int id = engine::gfx::Shader::PropertyToID("_MaskValue");
    return id;
}

std::shared_ptr<engine::gfx::Material> MaskController::RendererMaterial() const {
    // A graphic decides the result even if its material is null; the sprite is not tried then.
    if (auto* graphic = GetComponent<engine::Graphic>()) return graphic->GetMaterial();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) return sprite->GetMaterial();
    return nullptr;
}

void MaskController::Awake() {
    material = RendererMaterial();
    // Taken from this component's field, not read from the material.
    startingThreshold = m_threshold;
}

// The HasProperty test forces a write when the material lacks the property, even if GetFloat
// already compares equal to the threshold.
void MaskController::Step() {
    // The renderer may get (another) material after this component was created.
    if (!material || material != RendererMaterial()) material = RendererMaterial();
    // Only on change: every write makes the presenter run the shader again.
    if (material && (material->GetFloat(MaskThreshold()) != m_threshold || !material->HasProperty("_MaskValue")))
        material->SetFloat(MaskThreshold(), m_threshold);
}

void MaskController::OnDestroy() {
    if (material) material->SetFloat(MaskThreshold(), startingThreshold);
}

}  // namespace game::screens
