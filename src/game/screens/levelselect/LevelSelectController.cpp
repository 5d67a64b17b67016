/*
 * Fills the level list from the library, the stored progress and the collectables, and turns
 * button clicks into level swaps. UpdateView ties child i of the list to the level at the story's
 * range start plus i, and Start subscribes to the buttons' clicks. A click on a valid level
 * unloads the current one, loads the choice and then pops the screen. The loader's busy state
 * blocks level clicks and Back meanwhile, and currentStory remembers the story on show so that the
 * switch can flip it.
 */
#include "game/screens/levelselect/LevelSelectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/script/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/levelselect/LevelButton.h"

namespace game::screens {

using app::LevelID;
using app::Story;

void LevelSelectController::Reflect(engine::TypeBuilder<LevelSelectController>& t) {
    t.Field("m_listParent", &LevelSelectController::m_listParent)
        .Field("m_config", &LevelSelectController::m_config)
        .Field("m_scrollRect", &LevelSelectController::m_scrollRect)
        .Field("m_contentPanel", &LevelSelectController::m_contentPanel)
        .Field("m_storySwitcherDefault", &LevelSelectController::m_storySwitcherDefault)
        .Field("m_storySwitcherAlternative", &LevelSelectController::m_storySwitcherAlternative)
        .Field("m_comingSoonScreen", &LevelSelectController::m_comingSoonScreen)
        .Method("UpdateView", static_cast<void (LevelSelectController::*)()>(&LevelSelectController::UpdateView))
        .Method("OnBackClicked", &LevelSelectController::OnBackClicked)
        .Method("OnUnlockAllClicked", &LevelSelectController::OnUnlockAllClicked)
        .Method("OnClearDataClicked", &LevelSelectController::OnClearDataClicked)
        .Method("OnSwitchStoryClicked", &LevelSelectController::OnSwitchStoryClicked)
        .Method("OnLooseStarsClicked", &LevelSelectController::OnLooseStarsClicked)
        .Method("SnapToLastUnlocked", &LevelSelectController::SnapToLastUnlocked);
}

void LevelSelectController::Inject(engine::Container& container) {
    levelManager = container.Resolve<app::ILevelLoader>();
    userProgress = container.Resolve<progress::IStoreUserProgress>();
    library = container.Resolve<app::ILibrary>();
    collection = container.Resolve<collectables::ICollection>();
    screenManager = container.Resolve<IScreenManager>();
    screenReferences = container.Resolve<IScreenReferences>();
}

// A missing list parent counts as no buttons, which keeps the loops from reaching ButtonAt.
int LevelSelectController::ButtonCount() const {
    engine::GameObject* list = m_listParent.Get();
    return list ? list->GetTransform()->ChildCount() : 0;
}

// Needs a set list parent and i below ButtonCount(). A child without a LevelButton gives null; the
// loops skip it, but it still uses up one level's place.
LevelButton* LevelSelectController::ButtonAt(int i) const {
    return m_listParent.Get()->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<LevelButton>();
}

void LevelSelectController::Start() {
    // Only children present now are hooked up; a button added to the list later would raise clicks
    // that nobody here hears.
    for (int i = 0; i < ButtonCount(); ++i)
        if (LevelButton* button = ButtonAt(i))
            clicks.emplace_back(button->Clicked(), [this](const LevelData& data) { OnLevelSelected(data); });
}

void LevelSelectController::UpdateView() { UpdateView(levelManager->CurrentLevelID()); }

void LevelSelectController::UpdateView(const LevelID& selected) {
    Story story = selected.Story();
    // No level yet (the loader has not loaded one): nothing to show.
    if (story == Story::None) return;
    app::LevelRangeInfo range = library->LevelRange(story);
    bool starsShown = collection->CollectablesAvailable();
    // What the list shows, for scripted runs: per button "active", "unlocked", "locked" or "soon", and its stars.
    engine::Trace::Json states = engine::Trace::Json::array(), stars = engine::Trace::Json::array();
    for (int i = 0; i < ButtonCount(); ++i) {
        LevelButton* button = ButtonAt(i);
        if (!button) continue;
        // With a range starting at 10, child 2 stands for index 12 and is labelled 13. Levels the
        // library calls invalid become coming-soon buttons.
        LevelID level(story, range.start + i);
        bool valid = library->IsValid(level);
        LevelData data;
        data.level = level;
        // Validity is tested first, so neither the progress nor the library entry is looked up for
        // a level that does not exist.
        data.isUnlocked = valid && userProgress->IsUnlocked(level);
        data.isCustomization = valid && (*library)[level].IsCustomizationLevel();
        data.showStars = starsShown;
        if (starsShown) data.collectables = collection->GetCollectablesOnLevel(level);
        bool active = valid && selected.Index() == level.Index();
        // The order matters: the selected level gets the active style even if the progress has it
        // locked. Its number still depends on isUnlocked, not on the style.
        const LevelButtonStyle& style = active              ? m_config.m_activeButtonStyle
                                        : data.isUnlocked   ? m_config.m_regularButtonStyle
                                        : valid             ? m_config.m_lockedButtonStyle
                                                            : m_config.m_comingSoonStyle;
        button->Inflate(data, style);
        // Uses the same order of tests as the style above, so the trace agrees with what is drawn;
        // change both together.
        states.push_back(active ? "active" : data.isUnlocked ? "unlocked" : valid ? "locked" : "soon");
        stars.push_back(data.StarsCount());
    }
    if (engine::World* world = GetGameObject()->GetWorld())
        world->System<engine::Trace>().Record("level_select", {{"story", app::ToString(story)}, {"levels", states}, {"stars", stars}});
    currentStory = story;
    bool alternative = story == Story::ManiacEarlySpaceLate;
    // A story outside this pair leaves both switcher objects as they were.
    if (alternative || story == Story::ManiacLateSpaceEarly) {
        if (engine::GameObject* on = m_storySwitcherAlternative.Get()) on->SetActive(alternative);
        if (engine::GameObject* off = m_storySwitcherDefault.Get()) off->SetActive(!alternative);
    }
}

void LevelSelectController::OnLevelSelected(const LevelData& data) {
    if (levelManager->IsBusy()) return;
    // Validity decides here, not the unlock state: a locked but valid level whose style allows
    // clicks is loaded like any other.
    if (!library->IsValid(data.level)) {
        if (!m_comingSoonScreen.empty()) screenReferences->Get(m_comingSoonScreen)->Push(nullptr);
        return;
    }
    // Copied because data refers to the button's own model, which UpdateView rewrites, and the
    // callbacks need the level later.
    LevelID chosen = data.level;
    // The callbacks may run after this screen is gone, so they look it up through a Ref and stop
    // if it no longer exists.
    engine::Ref<LevelSelectController> self(this);
    levelManager->UnloadLevel([self, chosen] {
        LevelSelectController* controller = self.Get();
        if (!controller) return;
        controller->levelManager->LoadLevel(chosen, [self] {
            if (LevelSelectController* c = self.Get()) {
                // The screen closes only when the load reports back, so the list stays up during
                // the swap.
                c->screenManager->Pop(nullptr);
                c->currentStory = c->levelManager->CurrentLevelID().Story();
            }
        });
        // Passes the choice explicitly, so the highlight moves to it without relying on what the
        // loader reports as current while loading.
        controller->UpdateView(chosen);
    });
}

void LevelSelectController::OnBackClicked() {
    if (!levelManager->IsBusy()) screenManager->Pop(nullptr);
}

void LevelSelectController::OnUnlockAllClicked() {
    userProgress->UnlockAll();
    // Redraws for the loader's current level, so a list switched to the other story goes back to
    // that level's story.
    UpdateView();
}

void LevelSelectController::OnClearDataClicked() {
    userProgress->ResetProgress();
    UpdateView();
}

void LevelSelectController::OnSwitchStoryClicked() {
    // Empty until UpdateView has drawn a story or a load has finished, so there is nothing to
    // flip.
    if (!currentStory) return;
    if (*currentStory == Story::ManiacEarlySpaceLate)
        currentStory = Story::ManiacLateSpaceEarly;
    else if (*currentStory == Story::ManiacLateSpaceEarly)
        currentStory = Story::ManiacEarlySpaceLate;
    LevelID current = levelManager->CurrentLevelID();
    if (*currentStory == current.Story())
        UpdateView(current);
    else
        UpdateView(LevelID(*currentStory, -1));  // no button active
}

void LevelSelectController::OnLooseStarsClicked() {
    LevelID current = levelManager->CurrentLevelID();
    app::LevelRangeInfo range = library->LevelRange(current.Story());
    // End() is exclusive: a range from 10 with End() 15 discards levels 10 to 14.
    for (int32_t i = range.start; i < range.End(); ++i) collection->DiscardLevel(LevelID(current.Story(), i));
    UpdateView();
}

// Aims four children past the level, kept within the list. With rangeStart 10 and 20 children,
// level 12 gives 2 + 4 = 6, and level 29 gives 23, cut to 19. A level before the range ends at 0
// if it lies four or more below it, and an empty list gives -1.
int LevelSelectController::SnapTarget(int levelIndex, int rangeStart, int childCount) {
    if (childCount <= 0) return -1;
    int k = std::min(levelIndex - rangeStart, childCount - 1);
    return std::clamp(k + 4, 0, childCount - 1);
}

void LevelSelectController::SnapToLastUnlocked() {
    engine::ScrollRect* scroll = m_scrollRect.Get();
    engine::RectTransform* content = m_contentPanel.Get();
    LevelID current = levelManager->CurrentLevelID();
    int target = SnapTarget(current.Index(), library->LevelRange(current.Story()).start, ButtonCount());
    if (!scroll || !content || target < 0) return;
    // Positions are read just below, so pending layout has to be applied first or the offset would
    // come from stale places.
    engine::Canvas::ForceUpdateCanvases(*GetGameObject()->GetWorld());
    engine::Transform* child = m_listParent.Get()->GetTransform()->GetChild(target);
    // The child's height is taken relative to the scroll rect, and the content moves by the
    // opposite amount. With targetY -300 and the content at y 50, the content goes to 350; x is
    // kept.
    float targetY = scroll->GetTransform()->InverseTransformPoint(child->Position()).y;
    engine::Vector2 position = content->AnchoredPosition();
    content->SetAnchoredPosition({position.x, position.y - targetY});
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::LevelSelectController, "LevelSelectController")
