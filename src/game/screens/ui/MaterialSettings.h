#pragma once
// A material as scene data sets it: a shader by name (see UIShaders) and the
// properties it reads.
//   {"m_shader": "UI/Tint", "m_color": [1, 0.5, 0.5, 1],
//    "m_floats": [{"m_name": "_MaskValue", "m_value": 0.3}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::gfx {
class Material;
}

namespace game::screens {

struct MaterialFloat {
    std::string m_name;
    float m_value = 0;
    static void Reflect(engine::TypeBuilder<MaterialFloat>& t);
};

struct MaterialSettings {
    std::string m_shader;                 // empty: no material
    engine::Color m_color{1, 1, 1, 1};    // "_Color"
    std::vector<MaterialFloat> m_floats;

    // A new material; null when m_shader is empty. A shader name that none of
    // UIShaders has is a content error naming `owner`.
    std::shared_ptr<engine::gfx::Material> Create(const std::string& owner) const;
    static void Reflect(engine::TypeBuilder<MaterialSettings>& t);
};

}  // namespace game::screens
