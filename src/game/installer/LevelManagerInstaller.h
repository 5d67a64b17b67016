/*
 * Declares the installer and the settings it takes from the scene. The public fields are reflected
 * and filled from outside, InstallBindings is the entry point, and the private steps each bind one
 * group of services into the container passed to them.
 */
#pragma once
// The main scene's installer: binds the game's services in the container.
#include <cstdint>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/di/IInstaller.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/contracts/LevelSequence.h"

namespace game::ads {
class OrvekAds;
}

namespace game::app {

// The painter's size setting; nothing reads it.
struct PainterSize {
    int32_t X = 0;
    int32_t Y = 0;
    static void Reflect(engine::TypeBuilder<PainterSize>& t);
};

// The fields must hold their scene values before InstallBindings runs, because the binding steps
// read them directly.
class LevelManagerInstaller : public engine::Component, public engine::IInstaller {
public:
    // --- scene data ---
    std::vector<LevelSequence> m_levelSequences;
    // May be unset; BindOrvek then logs an error and goes on.
    engine::Ref<ads::OrvekAds> m_adsSupplier;
    // The default applies when the scene gives no other key.
    engine::AssetKey m_coloringBook{"pages/book.json"};
    engine::AssetKey m_dailyGifts{"gifts/daily_gifts.json"};
    PainterSize m_painterSize;

    static void Reflect(engine::TypeBuilder<LevelManagerInstaller>& t);
    void InstallBindings(engine::Container& container) override;

private:
    void BindDataSources(engine::Container& container);
    void BindPainter(engine::Container& container);
    void BindOrvek(engine::Container& container);
    void BindUpgrader(engine::Container& container);
    void BindScreens(engine::Container& container);
};

}  // namespace game::app
