#pragma once
// Turns its object at a constant rate (degrees per scaled second about each axis).
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::screens {

class PermanentSpinning : public engine::Component {
public:
    engine::Vector3 m_euler{0, 0, 1};  // --- scene field
    static void Reflect(engine::TypeBuilder<PermanentSpinning>& t);

protected:
    void Update() override;
};

}  // namespace game::screens
