#pragma once
// Gives the UI graphic or the sprite on its object a material made from scene
// data (a transition mask, a tint), when created. Scene files name no material
// assets; this is how one gets onto a renderer.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/screens/ui/MaterialSettings.h"

namespace game::screens {

class GraphicMaterial : public engine::Component {
public:
    MaterialSettings m_material;  // --- scene field
    static void Reflect(engine::TypeBuilder<GraphicMaterial>& t);

protected:
    void Awake() override;
};

}  // namespace game::screens
