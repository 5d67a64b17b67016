/*
 * Turns material settings from scene data into a live material. The Reflect methods register the
 * fields that the data fills. Create then finds the shader by name, sets the colour and applies
 * the listed floats.
 */
#include "game/screens/ui/MaterialSettings.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/reflect/Reflect.h"
#include "game/screens/ui/UIShaders.h"

ENGINE_REGISTER_STRUCT(game::screens::MaterialFloat, "MaterialFloat")
ENGINE_REGISTER_STRUCT(game::screens::MaterialSettings, "MaterialSettings")

namespace game::screens {

void MaterialFloat::Reflect(engine::TypeBuilder<MaterialFloat>& t) {
    t.Field("m_name", &MaterialFloat::m_name).Field("m_value", &MaterialFloat::m_value);
}

void MaterialSettings::Reflect(engine::TypeBuilder<MaterialSettings>& t) {
    t.Field("m_shader", &MaterialSettings::m_shader).Field("m_color", &MaterialSettings::m_color).Field("m_floats", &MaterialSettings::m_floats);
}

std::shared_ptr<engine::gfx::Material> MaterialSettings::Create(const std::string& owner) const {
    if (m_shader.empty()) return nullptr;
    auto shader = UIShaders::Find(m_shader);
    // Thrown rather than returned as null, so that a misspelt name is not taken for the empty one,
    // which means no material.
    if (!shader) throw engine::ContentException("'" + owner + "': unknown shader '" + m_shader + "'");
    // A new instance on each call, so owners with equal settings do not share property values.
    auto material = std::make_shared<engine::gfx::Material>(std::move(shader));
    material->SetColor("_Color", m_color);
    // Applied in list order: if a name is listed twice, the later value stands.
    for (const MaterialFloat& f : m_floats) material->SetFloat(f.m_name, f.m_value);
    return material;
}

}  // namespace game::screens
