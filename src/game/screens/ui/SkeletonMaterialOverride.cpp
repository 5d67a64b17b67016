/*
 * Puts a replacement material on a skeleton graphic for one named texture in Awake and takes it
 * off in OnDestroy. Both calls use m_original as the key, so it must not change in between.
 */
#include "game/screens/ui/SkeletonMaterialOverride.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonGraphic.h"

ENGINE_REGISTER_COMPONENT(game::screens::SkeletonMaterialOverride, "SkeletonMaterialOverride")

namespace game::screens {

void SkeletonMaterialOverride::Reflect(engine::TypeBuilder<SkeletonMaterialOverride>& t) {
    t.Field("m_graphic", &SkeletonMaterialOverride::m_graphic)
        .Field("m_original", &SkeletonMaterialOverride::m_original)
        .Field("m_replacement", &SkeletonMaterialOverride::m_replacement);
}

void SkeletonMaterialOverride::Awake() {
    // Created before the graphic is checked, so Replacement() has it even with nothing to
    // override. An unknown shader name throws here, before the graphic is touched.
    replacement = m_replacement.Create("SkeletonMaterialOverride on " + GetGameObject()->Name());
    engine::skeleton::SkeletonGraphic* graphic = m_graphic.Get();
    if (!graphic) {
        engine::Log::Warning("SkeletonMaterialOverride", "'{}' has no skeleton display to override", GetGameObject()->Name());
        return;
    }
    graphic->SetMaterialOverride(m_original, replacement);
}

void SkeletonMaterialOverride::OnDestroy() {
    // The reference is looked up again because the graphic may have gone first, and then there is
    // nothing to take off.
    if (engine::skeleton::SkeletonGraphic* graphic = m_graphic.Get()) graphic->RemoveMaterialOverride(m_original);
}

}  // namespace game::screens
