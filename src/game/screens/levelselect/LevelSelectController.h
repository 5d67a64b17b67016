#pragma once
// The level-select screen: one numbered button per level of a story, styled
// as playing, unlocked, locked or coming soon, with its stars; choosing one
// swaps the level scene. Also the maintenance buttons (unlock all, clear
// data, forget the story's stars, switch between the two space stories).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ICollection.h"
#include "game/contracts/ILevelLoader.h"
#include "game/contracts/ILibrary.h"
#include "game/contracts/IScreenManager.h"
#include "game/contracts/IStoreUserProgress.h"
#include "game/contracts/ScreenReference.h"
#include "game/screens/levelselect/LevelButtonStyle.h"
#include "game/screens/levelselect/LevelData.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game::screens {

class LevelButton;

class LevelSelectController : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::GameObject> m_listParent;
    LevelSelectConfig m_config;
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<engine::RectTransform> m_contentPanel;
    // Stands in for the content switcher: the default content shows for
    // ManiacLateSpaceEarly, the alternative for ManiacEarlySpaceLate.
    engine::Ref<engine::GameObject> m_storySwitcherDefault;
    engine::Ref<engine::GameObject> m_storySwitcherAlternative;
    std::string m_comingSoonScreen;  // a screen reference key
    // ------------------

    static void Reflect(engine::TypeBuilder<LevelSelectController>& t);
    void Inject(engine::Container& container) override;

    void UpdateView();
    void UpdateView(const app::LevelID& selected);
    void OnLevelSelected(const LevelData& data);
    void OnBackClicked();
    void OnUnlockAllClicked();
    void OnClearDataClicked();
    void OnSwitchStoryClicked();
    void OnLooseStarsClicked();
    void SnapToLastUnlocked();

    std::optional<app::Story> CurrentStory() const { return currentStory; }
    // The child SnapToLastUnlocked scrolls to.
    static int SnapTarget(int levelIndex, int rangeStart, int childCount);

protected:
    void Start() override;

private:
    LevelButton* ButtonAt(int i) const;
    int ButtonCount() const;

    std::shared_ptr<app::ILevelLoader> levelManager;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<app::ILibrary> library;
    std::shared_ptr<collectables::ICollection> collection;
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<IScreenReferences> screenReferences;
    std::vector<engine::ScopedSubscription<const LevelData&>> clicks;
    std::optional<app::Story> currentStory;
};

}  // namespace game::screens
