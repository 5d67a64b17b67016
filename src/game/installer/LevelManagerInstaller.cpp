/*
 * Fills the dependency container for the main scene, using the data that the scene gives the
 * installer. InstallBindings hands the container to one step per area (data, painter, adverts and
 * analytics, upgrader, screens), then binds the level, settings, timer and gift services itself.
 * Services are bound together with their interfaces, so the menus can resolve a contract such as
 * ILevelLoader or IUserSettings without naming the class behind it. The book and the gift
 * configuration are loaded during this call, not on first use.
 */
#include "game/installer/LevelManagerInstaller.h"

#include <memory>

#include "engine/core/Content.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "game/ads/OrvekAds.h"
#include "game/ads/OrvekAnalytics.h"
#include "game/album/Book.h"
#include "game/collectables/CollectionMemory.h"
#include "game/app/LevelLoader.h"
#include "game/app/LevelProvider.h"
#include "game/app/LevelState.h"
#include "game/coloring/engine/Painter.h"
#include "game/gifts/DailyGiftsConfig.h"
#include "game/gifts/DailyGiftsManager.h"
#include "game/gifts/DailyGiftsStarter.h"
#include "game/coloring/engine/PainterShaders.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/progress/TimerManager.h"
#include "game/progress/UpgradeScript.h"
#include "game/progress/UserSettings.h"
#include "game/screens/ScreenManagerImpl.h"
#include "game/screens/ScreenReferenceLibrary.h"

namespace game::app {

void PainterSize::Reflect(engine::TypeBuilder<PainterSize>& t) { t.Field("X", &PainterSize::X).Field("Y", &PainterSize::Y); }

// The strings are the names by which the scene data finds these fields, so renaming one cuts it
// off from existing scenes.
void LevelManagerInstaller::Reflect(engine::TypeBuilder<LevelManagerInstaller>& t) {
    t.Field("m_levelSequences", &LevelManagerInstaller::m_levelSequences)
        .Field("m_adsSupplier", &LevelManagerInstaller::m_adsSupplier)
        .Field("m_coloringBook", &LevelManagerInstaller::m_coloringBook)
        .Field("m_dailyGifts", &LevelManagerInstaller::m_dailyGifts)
        .Field("m_painterSize", &LevelManagerInstaller::m_painterSize);
}

// The data sources go in first, so the level sequences, the book and the gift configuration are
// already bound when the services are added.
void LevelManagerInstaller::InstallBindings(engine::Container& c) {
    BindDataSources(c);
    BindPainter(c);
    BindOrvek(c);
    BindUpgrader(c);
    BindScreens(c);
    c.BindSelfAndInterfaces<LevelProvider, ILibrary>().AsSingle();
    c.BindSelfAndInterfaces<LevelLoader, ILevelLoader, ILevelOwner>().AsCached();
    // Both interfaces lead to one LevelState, so a start or finish reported through ILevelListener
    // lands in the object handed out as ILevelState.
    c.BindSelfAndInterfaces<LevelState, ILevelState, ILevelListener>().AsCached();
    // The settings screen writes to this object and MusicSettingApplier subscribes to it; with
    // separate instances a change would not reach the subscriber.
    c.BindSelfAndInterfaces<progress::UserSettings, progress::IUserSettings>().AsCached();
    c.BindSelfAndInterfaces<progress::TimerManager, progress::ITimerTracker>().AsCached();
    // The star store: the collector of a level, its counter, the win and the level select share it.
    c.BindSelfAndInterfaces<collectables::CollectionMemory, collectables::ICollection>().AsCached();
    c.BindSelfAndInterfaces<album::DailyGiftsManager, album::IDailyGiftManager>().AsCached();
    c.BindSelfAndInterfaces<album::DailyGiftsStarter>().AsSingle().NonLazy();
}

void LevelManagerInstaller::BindDataSources(engine::Container& c) {
    // Binds a copy of the list: later changes to m_levelSequences do not show in the container.
    c.BindInstance(std::make_shared<std::vector<LevelSequence>>(m_levelSequences));
    // The installer cannot wait for a load, so the book is read here and now.
    c.BindInstance(album::Book::Load(engine::Content::Resolve(m_coloringBook.key)));
    c.BindInstance(album::DailyGiftsConfig::Load(engine::Content::Resolve(m_dailyGifts.key)));
}

void LevelManagerInstaller::BindPainter(engine::Container& c) {
    // Our shaders are C++ kernels, so the painter's shader set is the built-in one.
    c.Bind<coloring::Painter>()
        .FromInstance(std::make_shared<coloring::Painter>(coloring::PainterShaders::Default()))
        .AndInterfaces<coloring::IPainter>();
}

void LevelManagerInstaller::BindOrvek(engine::Container& c) {
    // The shared pointer is built from the supplier's own one, so it joins the existing ownership
    // instead of starting a second count that would delete the component twice. When the reference
    // is unset, IAdsSupplier stays unbound and only the error is logged; analytics is still bound
    // below.
    if (ads::OrvekAds* supplier = m_adsSupplier.Get())
        c.BindInstance<IAdsSupplier>(std::shared_ptr<IAdsSupplier>(supplier->shared_from_this(), supplier));
    else
        engine::Log::Error("LevelManagerInstaller", "m_adsSupplier is not set: nothing can show adverts");
    c.Bind<ads::OrvekAnalytics>().AsCached().NonLazy();
}

void LevelManagerInstaller::BindUpgrader(engine::Container& c) {
    c.BindSelfAndInterfaces<progress::UpgradeScript, progress::IUpgradeHandler>().AsCached().NonLazy();
}

void LevelManagerInstaller::BindScreens(engine::Container& c) {
    // The one screen stack of the run, and the screen references that push onto it.
    c.BindSelfAndInterfaces<screens::ScreenManagerImpl, IScreenManager>().AsSingle();
    c.BindSelfAndInterfaces<screens::ScreenReferenceLibrary, IScreenReferences>().AsSingle();
}

}  // namespace game::app

ENGINE_REGISTER_STRUCT(game::app::PainterSize, "PainterSize")
ENGINE_REGISTER_COMPONENT(game::app::LevelManagerInstaller, "LevelManagerInstaller")
