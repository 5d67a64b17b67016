/*
 * Follows the level state's events to keep a row of choice icons in step with the level. A start
 * resets the strip and fades it in, a finished choice colours the icon at currentPageIndex and
 * moves the index on, a revive steps it back, and the end fades the strip out. Separately,
 * LateUpdate watches the content's offsets and moves the outline and level numbers along with
 * them.
 */
#include "game/screens/levelselect/ProgressBarUI.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_STRUCT(game::screens::ProgressStyle, "ProgressStyle")

namespace game::screens {

void ProgressStyle::Reflect(engine::TypeBuilder<ProgressStyle>& t) {
    t.Field("m_type", &ProgressStyle::m_type).Field("m_progressColor", &ProgressStyle::m_progressColor);
}

void ProgressBarUI::Reflect(engine::TypeBuilder<ProgressBarUI>& t) {
    t.Field("m_config", &ProgressBarUI::m_config)
        .Field("m_clearStyle", &ProgressBarUI::m_clearStyle)
        .Field("m_body", &ProgressBarUI::m_body)
        .Field("m_content", &ProgressBarUI::m_content)
        .Field("m_outline", &ProgressBarUI::m_outline)
        .Field("m_levelNumber", &ProgressBarUI::m_levelNumber)
        .Field("m_nextLevelNumber", &ProgressBarUI::m_nextLevelNumber)
        .Field("m_pageIcons", &ProgressBarUI::m_pageIcons)
        .Field("m_separators", &ProgressBarUI::m_separators)
        .Method("UndoPage", &ProgressBarUI::UndoPage)
        .Method("SetPages", &ProgressBarUI::SetPages);
}

void ProgressBarUI::Inject(engine::Container& container) { levelState = container.Resolve<app::ILevelState>(); }

void ProgressBarUI::Awake() {
    // Invisible until the first level start fades it in.
    if (engine::CanvasGroup* body = m_body.Get()) body->SetAlpha(0.0f);
    // The subscriptions go through levelState, so Inject must have run before Awake.
    started = engine::ScopedSubscription<>(levelState->LevelStarted(), [this] {
        // Reset comes before the fade, so the last level's colours don't show while the strip
        // appears.
        ResetState(levelState->ChoiceCount(), levelState->CurrentLevelIndex());
        Show(nullptr);
    });
    ended = engine::ScopedSubscription<>(levelState->LevelEnded(), [this] { Hide(nullptr); });
    choiceFinished = engine::ScopedSubscription<>(levelState->ChoiceFinished(), [this] { MarkPage(levelState->CurrentChoiceOption()); });
    reviveUsed = engine::ScopedSubscription<>(levelState->ReviveUsed(), [this] { SetPages(); });
}

engine::Color ProgressBarUI::StyleColor(app::OutcomeType type) const {
    for (const ProgressStyle& style : m_config)
        if (style.m_type == type) return style.m_progressColor;
    // An outcome without a style is fully transparent, so MarkPage leaves its icon invisible.
    return engine::Color(0, 0, 0, 0);
}

// Any index outside the list gives null, so a level with more choices than icons still counts
// pages but has nothing to colour.
engine::Image* ProgressBarUI::Icon(int i) const {
    return i >= 0 && i < static_cast<int>(m_pageIcons.size()) ? m_pageIcons[static_cast<size_t>(i)].Get() : nullptr;
}

void ProgressBarUI::LateUpdate() {
    engine::RectTransform* content = m_content.Get();
    if (!content) return;
    engine::Vector2 min = content->OffsetMin(), max = content->OffsetMax();
    // Layout work is done only after a change. The stored offsets start at -1e9, far from ordinary
    // values, so the first check lets the layout through.
    if (min.x == lastOffsetMin.x && min.y == lastOffsetMin.y && max.x == lastOffsetMax.x && max.y == lastOffsetMax.y) return;
    lastOffsetMin = min;
    lastOffsetMax = max;
    FixSizes();
}

// Relies on LateUpdate having checked that m_content is set. With min.x 100 the outline starts at
// 92 and the level number sits at 78; the right side mirrors this with plus 8 and plus 22.
void ProgressBarUI::FixSizes() {
    engine::RectTransform* content = m_content.Get();
    engine::Vector2 min = content->OffsetMin(), max = content->OffsetMax();
    if (engine::RectTransform* outline = m_outline.Get()) {
        outline->SetOffsetMin({min.x - 8.0f, min.y});
        outline->SetOffsetMax({max.x + 8.0f, max.y});
    }
    if (engine::Text* number = m_levelNumber.Get())
        if (auto* rect = number->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({min.x - 22.0f, min.y});
    if (engine::Text* next = m_nextLevelNumber.Get())
        if (auto* rect = next->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({max.x + 22.0f, max.y});
}

void ProgressBarUI::ResetState(int pageCount, int levelIndex) {
    for (int i = 0; i < static_cast<int>(m_pageIcons.size()); ++i)
        if (engine::Image* icon = Icon(i)) {
            icon->GetGameObject()->SetActive(i < pageCount);
            icon->SetColor(m_clearStyle.m_progressColor);
        }
    // Separators go between icons: 3 pages show icons 0 to 2 and separators 0 and 1, while a
    // single page shows none.
    for (int i = 0; i < static_cast<int>(m_separators.size()); ++i)
        if (engine::Image* separator = m_separators[static_cast<size_t>(i)].Get()) separator->GetGameObject()->SetActive(i < pageCount - 1);
    currentPageIndex = 0;
    // levelIndex counts from zero, so index 0 shows 1 here and 2 as the next level.
    if (engine::Text* number = m_levelNumber.Get()) number->SetText(std::to_string(levelIndex + 1));
    if (engine::Text* next = m_nextLevelNumber.Get()) next->SetText(std::to_string(levelIndex + 2));
}

void ProgressBarUI::Show(std::function<void()> callback) {
    engine::CanvasGroup* body = m_body.Get();
    // Without a body there is no fade to wait for, so the callback runs at once and a waiting
    // caller still continues. Hide does the same.
    if (!body) {
        if (callback) callback();
        return;
    }
    engine::Tween::Fade(body, 1.0f, 0.25f).OnComplete([callback] {
        if (callback) callback();
    });
}

void ProgressBarUI::Hide(std::function<void()> callback) {
    engine::CanvasGroup* body = m_body.Get();
    if (!body) {
        if (callback) callback();
        return;
    }
    engine::Tween::Fade(body, 0.0f, 0.25f).OnComplete([callback] {
        if (callback) callback();
    });
}

void ProgressBarUI::MarkPage(app::OutcomeType type) {
    if (engine::Image* icon = Icon(currentPageIndex)) {
        engine::Color color = StyleColor(type);
        // The style's alpha is saved before the icon is made transparent, then used as the fade's
        // target: a colour with alpha 0.8 goes from 0 to 0.8.
        float alpha = color.a;
        color.a = 0.0f;
        icon->SetColor(color);
        engine::Tween::Fade(icon, alpha, 0.25f);
    }
    // Moves on even when there is no icon, so the index keeps counting choices and SetPages can
    // compare it with the level state.
    ++currentPageIndex;
}

void ProgressBarUI::UndoPage() {
    if (currentPageIndex <= 0) return;
    --currentPageIndex;
    if (engine::Image* icon = Icon(currentPageIndex)) {
        // A fade from MarkPage may still be running and would go on changing the alpha after the
        // clear colour is set, so it is stopped first.
        engine::Tween::Kill(icon);
        icon->SetColor(m_clearStyle.m_progressColor);
    }
}

// Only steps back: with the level state at choice 1 and currentPageIndex at 3, icons 2 and 1 are
// cleared and the index ends at 1. If the level state is level or ahead, nothing changes.
void ProgressBarUI::SetPages() {
    while (levelState->CurrentChoiceIndex() < currentPageIndex) UndoPage();
}

}  // namespace game::screens

ENGINE_REGISTER_COMPONENT(game::screens::ProgressBarUI, "ProgressBarUI")
