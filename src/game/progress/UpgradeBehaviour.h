#pragma once
// Runs the stored-data upgrade once when the main scene starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::progress {

class IUpgradeHandler;

class UpgradeBehaviour : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UpgradeBehaviour>& t);
    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    std::shared_ptr<IUpgradeHandler> handler;
};

}  // namespace game::progress
