#pragma once
// Turns the menu camera off while a level (which brings its own camera) is
// loaded, and on again when it unloads.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelState.h"

namespace engine {
class GameObject;
}

namespace game::screens {

class MainCameraSwitcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_cameraObject;  // --- scene field
    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<MainCameraSwitcher>& t);

protected:
    void Start() override;

private:
    std::shared_ptr<app::ILevelState> levelState;
    engine::ScopedSubscription<> loaded;
    engine::ScopedSubscription<> unloaded;
};

}  // namespace game::screens
