#pragma once
// Shows one of two objects (a play and a pause icon, say); the default on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class GameObject;
}

namespace game::screens {

class ContentSwitcher : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<engine::GameObject> m_defaultContent;
    engine::Ref<engine::GameObject> m_alternativeContent;
    // ----------------------------------------------------------------------------
    void SetDefault() { Show(true); }
    void SetAlternative() { Show(false); }
    static void Reflect(engine::TypeBuilder<ContentSwitcher>& t);

protected:
    void Start() override { SetDefault(); }

private:
    void Show(bool defaultContent);
};

}  // namespace game::screens
