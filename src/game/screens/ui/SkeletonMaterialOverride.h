#pragma once
// Draws the parts of a UI skeleton that use one authored texture with another
// material (a tint, a mask), from the moment this component is created until
// it goes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/screens/ui/MaterialSettings.h"

namespace engine::skeleton {
class SkeletonGraphic;
}

namespace game::screens {

class SkeletonMaterialOverride : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::skeleton::SkeletonGraphic> m_graphic;
    std::string m_original;          // the authored texture, by its name in the skeleton's folder ("paper.png")
    MaterialSettings m_replacement;
    // ----------------------------------------------------------------------------

    const std::shared_ptr<engine::gfx::Material>& Replacement() const { return replacement; }
    static void Reflect(engine::TypeBuilder<SkeletonMaterialOverride>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::gfx::Material> replacement;
};

}  // namespace game::screens
