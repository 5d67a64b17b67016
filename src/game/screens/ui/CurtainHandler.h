#pragma once
// Lets scene events raise and lower the level curtain (a button, a timeline
// signal) without a callback.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/IDimScreen.h"

namespace game::screens {

class CurtainHandler : public engine::Component {
public:
    void SetCurtain(bool state);

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<CurtainHandler>& t);

private:
    std::shared_ptr<story::IDimScreen> screenDimmer;
};

}  // namespace game::screens
