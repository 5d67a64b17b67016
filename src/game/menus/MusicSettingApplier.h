#pragma once
// Keeps the music player in step with the player's music setting: applied
// when the game starts and whenever the setting changes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"

namespace game::progress {
class IUserSettings;
}

namespace game::menus {

class MusicSettingApplier : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MusicSettingApplier>& t);
    void Inject(engine::Container& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    std::shared_ptr<progress::IUserSettings> settings;
    engine::EventToken token;
};

}  // namespace game::menus
