#pragma once
// The settings screen: music and vibration toggles kept in the user settings,
// and the revoke-consent button where consent applies.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace game::progress {
class IUserSettings;
}

namespace game::menus {

class SettingsUIController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Toggle> m_vibroToggle;
    engine::Ref<engine::Toggle> m_musicToggle;
    engine::Ref<engine::GameObject> m_revokeGDPR;

    static void Reflect(engine::TypeBuilder<SettingsUIController>& t);
    void Inject(engine::Container& container) override;

    void BeforeShow();
    void SetVibro(bool state);
    void SetMusic(bool state);
    void RevokeGDPR();

private:
    std::shared_ptr<progress::IUserSettings> settings;
};

}  // namespace game::menus
