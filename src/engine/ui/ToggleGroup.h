#pragma once
// Keeps at most one of its toggles on (exactly one unless m_allowSwitchOff).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    bool m_allowSwitchOff = false;
    // ----------------------------------------------------------------------------

    // Called by a toggle turning on: the others turn off.
    void NotifyToggleOn(Toggle* toggle);
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    bool AnyTogglesOn() const;

    static void Reflect(TypeBuilder<ToggleGroup>& t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
