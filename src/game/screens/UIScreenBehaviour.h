#pragma once
// A screen that fades its canvas group in and out. From creation until its
// first show it is invisible and takes no input; while it fades it blocks
// input but takes no clicks; only EndShow makes it interactive. Its object
// stays active until EndHide.
//
// Unlike the plain screen, Show activates the object first and raises PreShow
// after.
#include "engine/core/Ref.h"
#include "game/screens/ScreenBehaviour.h"

namespace engine {
class CanvasGroup;
}

namespace game::screens {

class UIScreenBehaviour : public ScreenBehaviour {
public:
    // --- scene data ---
    float m_showDuration = 0.3f;
    float m_hideDuration = 0.3f;

    static void Reflect(engine::TypeBuilder<UIScreenBehaviour>& t);

    void Show(std::shared_ptr<Request> request, std::function<void()> callback) override;
    void EndShow() override;
    void Hide(std::function<void()> callback) override;
    void EndHide() override;

    void SetVisible();
    void SetInvisible();

protected:
    // Needs a canvas group on the same object.
    void Awake() override;

private:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The latest of Show and Hide was Hide: the end step of an earlier, overtaken
    // transition must not undo it (nor a later show be undone by a stale hide).
    bool hiding = false;
};

}  // namespace game::screens
