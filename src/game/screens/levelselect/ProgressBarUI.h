#pragma once
// The strip shown during a story level: one icon per choice point, colored by
// the outcome of each choice made so far, between the current and the next
// level number. A revive clears the icons of the choices it undid.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/contracts/ILevelState.h"
#include "game/contracts/OutcomeType.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::screens {

// The progress colour of one outcome (the part of the outcome styles the bar reads).
struct ProgressStyle {
    app::OutcomeType m_type = app::OutcomeType::Good;
    engine::Color m_progressColor{0, 0, 0, 0};
    static void Reflect(engine::TypeBuilder<ProgressStyle>& t);
};

class ProgressBarUI : public engine::Component {
public:
    // --- scene data ---
    std::vector<ProgressStyle> m_config;  // first style of a type wins; none: all zero
    ProgressStyle m_clearStyle;           // icons not reached yet
    engine::Ref<engine::CanvasGroup> m_body;
    engine::Ref<engine::RectTransform> m_content;
    engine::Ref<engine::RectTransform> m_outline;
    engine::Ref<engine::Text> m_levelNumber;
    engine::Ref<engine::Text> m_nextLevelNumber;
    std::vector<engine::Ref<engine::Image>> m_pageIcons;
    std::vector<engine::Ref<engine::Image>> m_separators;
    // ------------------

    static void Reflect(engine::TypeBuilder<ProgressBarUI>& t);
    void Inject(engine::Container& container) override;

    void Show(std::function<void()> callback);
    void Hide(std::function<void()> callback);
    void ResetState(int pageCount, int levelIndex);
    void MarkPage(app::OutcomeType type);
    void UndoPage();
    void SetPages();
    int CurrentPageIndex() const { return currentPageIndex; }
    engine::Color StyleColor(app::OutcomeType type) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FixSizes();
    engine::Image* Icon(int i) const;

    std::shared_ptr<app::ILevelState> levelState;
    engine::ScopedSubscription<> started, ended, choiceFinished, reviveUsed;
    int currentPageIndex = 0;
    engine::Vector2 lastOffsetMin{-1e9f, -1e9f}, lastOffsetMax{-1e9f, -1e9f};
};

}  // namespace game::screens
