/*
 * Holds the registered toggles and turns the others off when one reports that it is on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"

ENGINE_REGISTER_COMPONENT(engine::ToggleGroup, "ToggleGroup")

namespace engine {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("m_allowSwitchOff", &ToggleGroup::m_allowSwitchOff); }

void ToggleGroup::Register(Toggle* toggle) {
    // Removing first keeps a single entry per toggle, however often it registers.
    Unregister(toggle);
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Raise runs listeners that may register or unregister toggles, so the loop walks a copy.
    auto toggles = toggles_;
    for (auto& r : toggles) {
        Toggle* other = r.Get();
        if (!other || other == toggle || !other->IsOn()) continue;
        // SetIsOn would refuse to turn off while m_allowSwitchOff is false, hence this call and a
        // separate Raise.
        other->SetIsOnWithoutNotify(false);
        other->OnValueChanged().Raise(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->IsOn(); });
}

}  // namespace engine
