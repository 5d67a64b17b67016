/*
 * Carries the music setting over to the world's music player. While the component is enabled it is
 * subscribed to the setting's change event, and both that event and OnEnable go through Apply.
 */
#include "game/menus/MusicSettingApplier.h"

#include "engine/audio/MusicPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "game/contracts/IUserSettings.h"

namespace game::menus {

void MusicSettingApplier::Reflect(engine::TypeBuilder<MusicSettingApplier>&) {}

void MusicSettingApplier::Inject(engine::Container& container) { settings = container.Resolve<progress::IUserSettings>(); }

void MusicSettingApplier::OnEnable() {
    // The event reports only later changes, so Apply is also called directly to pick up the
    // current value.
    token = settings->SubscribeMusicChanged([this] { Apply(); });
    Apply();
}

// The subscribed lambda captures this, so it must be removed before the component goes away.
void MusicSettingApplier::OnDisable() { settings->UnsubscribeMusicChanged(token); }

void MusicSettingApplier::Apply() {
    const bool enabled = settings->MusicEnabled();
    engine::World& world = *GetGameObject()->GetWorld();
    world.System<engine::MusicPlayer>().SetEnabled(enabled);
    world.System<engine::Trace>().Record("music_enabled", {{"enabled", enabled}});
    engine::Log::Info("MusicSettingApplier", "Music {}", enabled ? "on" : "off");
}

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::MusicSettingApplier, "MusicSettingApplier")
