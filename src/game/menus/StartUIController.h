#pragma once
// The start screen: the big start button, the "LEVEL n" header, and two tabs
// (level select, and the album when it is unlocked) with the album's
// new-pages badge. Its operations are bound to buttons and to the screen's
// show event in scene data.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/base/Liveness.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/SequenceHandle.h"
#include "game/contracts/LevelID.h"
#include "game/contracts/Request.h"
#include "game/menus/TabStyle.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {
class IAdsSupplier;
class IScreenReferences;
namespace app {
class ILevelLoader;
class ILevelState;
}  // namespace app
namespace progress {
class IStoreUserProgress;
}
namespace album {
class Book;
}
}  // namespace game

namespace game::menus {

class StartScreenTab;

class StartUIController : public engine::Component {
public:
    // --- scene data ---
    std::string m_levelScreen;
    std::string m_levelSelectScreen;
    std::string m_settingsScreen;
    std::string m_albumScreen;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Transform> m_startLabel;
    engine::Ref<engine::Text> m_header;
    engine::Ref<engine::Transform> m_newPagesBadge;
    engine::Ref<StartScreenTab> m_leftTab;
    engine::Ref<StartScreenTab> m_rightTab;
    TabStyle m_levelSelectStyle;
    TabStyle m_albumStyle;

    static void Reflect(engine::TypeBuilder<StartUIController>& t);
    void Inject(engine::Container& container) override;

    static bool DailyGiftsEnabled();
    // By the album mode; a mode outside the four fails with an ArgumentOutOfRangeException.
    bool AlbumUnlocked() const;
    int UnlockedPageCount() const;

    void StartLevel();  // ignored until the level behind the menus has loaded
    void ShowSettings();
    void ShowColoringBook();
    void ShowLevelSelect();
    void OnBeforeShow();
    void StartButtonAnimation();
    void FetchLevelNumber();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HideHeaderForOneLevel();
    void Push(const std::string& reference, std::shared_ptr<Request> request, std::function<void()> callback);

    std::shared_ptr<app::ILevelLoader> levelLoader;
    std::shared_ptr<app::ILevelState> levelState;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<album::Book> book;
    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<IScreenReferences> screenReferences;
    engine::SequenceHandle buttonScaleSequence;
    engine::SequenceHandle coloringBadgeBumpSequence;
    bool canShowHeader = true;
    app::LevelID memorizedLevelID = app::LevelID::None;
    engine::EventToken levelLoadedToken;
    engine::EventToken headerToken;
    engine::Liveness liveness;
};

}  // namespace game::menus
