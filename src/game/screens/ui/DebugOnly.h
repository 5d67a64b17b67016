#pragma once
// Marks developer-only objects: they switch themselves off as soon as they exist.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::screens {

class DebugOnly : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DebugOnly>&) {}

protected:
    void Awake() override;
};

}  // namespace game::screens
