/*
 * Registers the camera's elasticity values with the reflection system, binding each field under
 * the name that scene data uses for it.
 */
#include "game/coloring/play/ElasticitySettings.h"

#include "engine/reflect/Reflect.h"

namespace game::coloring {

ENGINE_REGISTER_STRUCT(ElasticitySettings, "ElasticitySettings")

void ElasticitySettings::Reflect(engine::TypeBuilder<ElasticitySettings>& t) {
    t.Field("smoothTime", &ElasticitySettings::smoothTime);
    t.Field("position", &ElasticitySettings::position);
    t.Field("scale", &ElasticitySettings::scale);
}

}  // namespace game::coloring
