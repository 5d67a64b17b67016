/*
 * Links the settings screen's toggles to the stored user settings. BeforeShow copies the stored
 * values into the toggles, while SetVibro and SetMusic carry a toggle's state back and leave a
 * trace entry. Consent is left to the SDK, which decides whether the revoke button appears and
 * handles the revocation.
 */
#include "game/menus/SettingsUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/ui/Toggle.h"
#include "game/contracts/IUserSettings.h"
#include "game/contracts/Orvek.h"

namespace game::menus {

void SettingsUIController::Reflect(engine::TypeBuilder<SettingsUIController>& t) {
    t.Field("m_vibroToggle", &SettingsUIController::m_vibroToggle)
        .Field("m_musicToggle", &SettingsUIController::m_musicToggle)
        .Field("m_revokeGDPR", &SettingsUIController::m_revokeGDPR)
        .Method("BeforeShow", &SettingsUIController::BeforeShow)
        .Method("SetVibro", &SettingsUIController::SetVibro)
        .Method("SetMusic", &SettingsUIController::SetMusic)
        .Method("RevokeGDPR", &SettingsUIController::RevokeGDPR);
}

void SettingsUIController::Inject(engine::Container& container) { settings = container.Resolve<progress::IUserSettings>(); }

void SettingsUIController::BeforeShow() {
    // Raising the toggles' change lets their visuals follow; writing back the
    // same value changes nothing.
    if (engine::Toggle* vibro = m_vibroToggle.Get()) {
        // Set silently and then raised by hand, so the listeners are told even when the toggle
        // already held this value.
        vibro->SetIsOnWithoutNotify(settings->VibroEnabled());
        vibro->OnValueChanged().Raise(vibro->IsOn());
    }
    if (engine::Toggle* music = m_musicToggle.Get()) {
        music->SetIsOnWithoutNotify(settings->MusicEnabled());
        music->OnValueChanged().Raise(music->IsOn());
    }
    // The SDK may have no answer yet on whether consent applies; an empty result counts as no and
    // hides the button.
    if (engine::GameObject* revoke = m_revokeGDPR.Get()) revoke->SetActive(ads::Orvek::isGdprApplicable().value_or(false));
}

void SettingsUIController::SetVibro(bool state) {
    settings->SetVibroEnabled(state);
    GetGameObject()->GetWorld()->System<engine::Trace>().Record("setting_changed", {{"VibroState", state}});
}

void SettingsUIController::SetMusic(bool state) {
    // The music player is not touched here: MusicSettingApplier hears of the change from the
    // settings and applies it.
    settings->SetMusicEnabled(state);
    GetGameObject()->GetWorld()->System<engine::Trace>().Record("setting_changed", {{"MusicState", state}});
}

void SettingsUIController::RevokeGDPR() { ads::Orvek::revokeGdprConsent(); }

}  // namespace game::menus

ENGINE_REGISTER_COMPONENT(game::menus::SettingsUIController, "SettingsUIController")
