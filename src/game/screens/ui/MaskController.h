#pragma once
// Drives the transition mask: writes m_threshold (animated in the scene) into
// the "_MaskValue" property of the material its object is drawn with. That
// material is shared, so the value it had when this component was created is
// written back when it is destroyed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine::gfx {
class Material;
}

namespace game::screens {

class MaskController : public engine::Component {
public:
    float m_threshold = -0.01f;  // --- scene field

    // The property id of "_MaskValue".
    static int MaskThreshold();
    const std::shared_ptr<engine::gfx::Material>& Material() const { return material; }
    float StartingThreshold() const { return startingThreshold; }
    // One frame's write (LateUpdate runs it).
    void Step();
    static void Reflect(engine::TypeBuilder<MaskController>& t);

protected:
    void Awake() override;
    // After the timelines of the frame, so the frame draws this frame's value.
    void LateUpdate() override { Step(); }
    void OnDestroy() override;

private:
    // The material of the UI graphic or the sprite on this object; null without one.
    std::shared_ptr<engine::gfx::Material> RendererMaterial() const;

    std::shared_ptr<engine::gfx::Material> material;
    float startingThreshold = -0.01f;
};

}  // namespace game::screens
