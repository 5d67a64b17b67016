#pragma once
// Sends the application-loaded report as early as the main scene allows.
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::app {

class TrackGameStart : public engine::Component {
public:
    static constexpr int ExecutionOrder = -100;
    static void Reflect(engine::TypeBuilder<TrackGameStart>& t);

protected:
    void Awake() override;
};

}  // namespace game::app
