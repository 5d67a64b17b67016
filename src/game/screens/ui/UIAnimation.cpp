#include "game/screens/ui/UIAnimation.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/PlayableDirector.h"

ENGINE_REGISTER_COMPONENT(game::screens::UIAnimation, "UIAnimation")

namespace game::screens {

void UIAnimation::Reflect(engine::TypeBuilder<UIAnimation>& t) {
    t.Field("m_director", &UIAnimation::m_director)
        .Method("OnRequest", &UIAnimation::OnRequest)
        .Method("PlayAnimation", &UIAnimation::PlayAnimation);
}

void UIAnimation::Inject(engine::Container& container) { screenManager = container.Resolve<IScreenManager>(); }

void UIAnimation::PlayAnimation() {
    engine::PlayableDirector* director = m_director.Get();
    if (!director) {
        engine::Log::Warning("UIAnimation", "'{}' has no director to play", GetGameObject()->Name());
        return;
    }
    // Replaces an earlier subscription: one stop, one pop.
    stopped = {director->Stopped, [this] { OnStopped(); }};
    director->Play();
}

void UIAnimation::OnStopped() {
    stopped.Reset();
    // The request of this show: a show that starts while the pop runs brings its own.
    std::shared_ptr<Request> shown = request;
    auto popped = [this, alive = life.Watch(), shown] {
        if (alive.Alive() && request == shown) request.reset();
        if (shown) shown->Resolve();
    };
    // An empty stack pops nothing and never calls back; the caller must still hear the end.
    if (!screenManager || screenManager->GetTopScreen().empty()) popped();
    else screenManager->Pop(popped);
}

}  // namespace game::screens
