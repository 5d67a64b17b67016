#pragma once
// Holds the skeleton on this object in its current pose: the entry on track 0
// stops advancing (time scale 0). Used for characters that stand as props.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::story {

class SkeletonFreezeAnimation : public engine::Component {
public:
    bool m_freezeAtStart = true;  // --- scene field

    void Freeze();
    static void Reflect(engine::TypeBuilder<SkeletonFreezeAnimation>& t);

protected:
    void Start() override {
        if (m_freezeAtStart) Freeze();
    }
};

}  // namespace game::story
