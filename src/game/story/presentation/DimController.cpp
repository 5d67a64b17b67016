/*
 * Fades two overlays in and out on request. Both go through one Request, whose Overlay argument
 * holds references to the count and fade members, so its changes persist. The count decides
 * between a fade and an immediate finish, and both paths end in the same closure. The waiting
 * variants suspend a routine until that closure calls back.
 */
#include "game/story/presentation/DimController.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace game::story {

void DimController::Reflect(engine::TypeBuilder<DimController>& t) {
    t.Field("m_shadow", &DimController::m_shadow).Field("m_curtain", &DimController::m_curtain).Implements<IDimScreen>("IDimScreen");
}

void DimController::Awake() {
    // Both overlays start off and let taps through.
    for (engine::Image* image : {m_shadow.Get(), m_curtain.Get()}) {
        if (!image) continue;
        engine::Color c = image->GetColor();
        c.a = 0.0f;
        image->SetColor(c);
        image->SetRaycastTarget(false);
    }
}

void DimController::Shadow(bool active, std::function<void()> callback) {
    Request({m_shadow.Get(), shadowCount, shadowFade, ShadowAlpha, "shadow"}, active, 0.0f, std::move(callback));
}

void DimController::Curtain(bool active, float delay, std::function<void()> callback) {
    Request({m_curtain.Get(), curtainCount, curtainFade, 1.0f, "curtain"}, active, delay, std::move(callback));
}

void DimController::Request(Overlay overlay, bool active, float delay, std::function<void()> callback) {
    overlay.count += active ? 1 : -1;
    if (overlay.count < 0)
        engine::Log::Warning("DimController", "{} released more often than held (count {})", overlay.name, overlay.count);
    engine::Image* image = overlay.image;
    // After a fade this runs at its end: a hold starts blocking taps once the overlay is fully
    // shown, and a release goes on blocking until it has faded out.
    auto finish = [image, active, callback = std::move(callback)] {
        if (image) image->SetRaycastTarget(active);
        if (callback) callback();
    };
    // Tested after the count has changed, and per direction, since 1 is reached from both sides.
    // Hold, hold, release, release gives 1, 2, 1, 0 and fades only on the first and the last.
    const bool animates = active ? overlay.count == 1 : overlay.count == 0;
    if (!animates || !image) {
        finish();
        return;
    }
    // A fade still running belongs to the opposite request: let it finish (its
    // caller hears back) before this one takes over.
    overlay.fade.Complete();
    // A negative delay counts as zero. With a delay of 1 the callback comes after 1 + 0.25 = 1.25.
    overlay.fade = engine::Tween::Sequence()
                       .AppendInterval(delay > 0.0f ? delay : 0.0f)
                       .Append(engine::Tween::Fade(image, active ? overlay.onAlpha : 0.0f, FadeTime))
                       .AppendCallback(std::move(finish));
}

engine::Routine DimController::ShadowWait(bool active) {
    auto done = engine::WaitForCallback();
    Shadow(active, done.callback);
    co_await done.wait;
}

engine::Routine DimController::CurtainWait(bool active) {
    auto done = engine::WaitForCallback();
    Curtain(active, 0.0f, done.callback);
    co_await done.wait;
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::DimController, "DimController")
