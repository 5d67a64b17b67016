#pragma once
// A fading screen made of several canvas groups that fade together (the first
// group's alpha stands for the whole screen). Behaves as UIScreenBehaviour:
// PreShow, Requested and the show callback come once per show, not per group.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/screens/ScreenBehaviour.h"

namespace engine {
class CanvasGroup;
}

namespace game::screens {

class MultiCanvasScreenBehaviour : public ScreenBehaviour {
public:
    // --- scene data ---
    float m_showDuration = 0.3f;
    float m_hideDuration = 0.3f;
    std::vector<engine::Ref<engine::CanvasGroup>> m_canvasGroups;  // at least one

    static void Reflect(engine::TypeBuilder<MultiCanvasScreenBehaviour>& t);

    void Show(std::shared_ptr<Request> request, std::function<void()> callback) override;
    void EndShow() override;
    void Hide(std::function<void()> callback) override;
    void EndHide() override;

    void SetVisible() { SetVisibility(true); }
    void SetInvisible() { SetVisibility(false); }
    // Alpha 1 or 0, interactable and blocking input or not, on every group.
    void SetVisibility(bool visible);
    float GetAlpha() const;
    void SetAlpha(float value);
    engine::TweenHandle DoFade(float endValue, float duration);

protected:
    void Awake() override;

private:
    // Not interactable, blocking input: how every group looks while it fades.
    void SetFading();
    // The latest of Show and Hide was Hide: the end step of an earlier, overtaken
    // transition must not undo it (nor a later show be undone by a stale hide).
    bool hiding = false;
};

}  // namespace game::screens
