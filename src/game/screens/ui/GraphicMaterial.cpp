/*
 * Builds a material from the scene settings in Awake and hands it to one renderer, trying a UI
 * graphic before a sprite.
 */
#include "game/screens/ui/GraphicMaterial.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_COMPONENT(game::screens::GraphicMaterial, "GraphicMaterial")

namespace game::screens {

void GraphicMaterial::Reflect(engine::TypeBuilder<GraphicMaterial>& t) { t.Field("m_material", &GraphicMaterial::m_material); }

void GraphicMaterial::Awake() {
    // The name goes into the error Create throws for an unknown shader. An empty shader name gives
    // null, which is still passed to the renderer below.
    auto material = m_material.Create("GraphicMaterial on " + GetGameObject()->Name());
    // Just one branch runs, so the material is moved from at most once.
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetMaterial(std::move(material));
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetMaterial(std::move(material));
    else engine::Log::Warning("GraphicMaterial", "'{}' has no graphic or sprite to give a material", GetGameObject()->Name());
}

}  // namespace game::screens
