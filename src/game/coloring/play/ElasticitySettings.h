#pragma once
// How the coloring camera resists being pulled past its limits and how fast it
// settles back.
#include "engine/reflect/ReflectFwd.h"

namespace game::coloring {

struct ElasticitySettings {
    // --- scene fields ---------------------------------------------------------
    float smoothTime = 0.15f;  // settle time of the easing, seconds
    float position = 25.0f;    // rubber-band strength for position
    float scale = 0.5f;        // rubber-band strength for scale
    // ----------------------------------------------------------------------------

    static void Reflect(engine::TypeBuilder<ElasticitySettings>& t);
};

}  // namespace game::coloring
