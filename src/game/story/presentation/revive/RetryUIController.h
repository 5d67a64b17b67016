#pragma once
// The retry button: reloads the current level, then leaves the top screen.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/IScreenManager.h"

namespace game::story {

class RetryUIController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RetryUIController>& t);
    void Inject(engine::Container& container) override;
    void Retry();

private:
    std::shared_ptr<app::ILevelLoader> levelManager;
    std::shared_ptr<IScreenManager> screens;
};

}  // namespace game::story
