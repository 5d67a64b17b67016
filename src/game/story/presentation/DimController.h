#pragma once
// The level's shadow and curtain overlays, shared by every caller through
// IDimScreen. Each overlay counts its outstanding holds: it fades only on the
// first hold (count 0 -> 1) and the last release (1 -> 0); other calls call
// back at once. Input blocking follows the latest call either way, so a
// release while another caller still holds the overlay stops it blocking taps.
// A release without a hold drives the count below zero and the next hold then
// does not show the overlay: callers pair their calls (a warning is logged).
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "game/contracts/IDimScreen.h"

namespace game::story {

class DimController : public engine::Component, public IDimScreen {
public:
    static constexpr float ShadowAlpha = 0.5f;
    static constexpr float FadeTime = 0.25f;

    // --- scene data ---
    engine::Ref<engine::Image> m_shadow;
    engine::Ref<engine::Image> m_curtain;
    // ------------------

    static void Reflect(engine::TypeBuilder<DimController>& t);

    void Shadow(bool active, std::function<void()> callback) override;
    void Curtain(bool active, std::function<void()> callback) override { Curtain(active, 0.0f, std::move(callback)); }
    void Curtain(bool active, float delay, std::function<void()> callback) override;
    engine::Routine ShadowWait(bool active) override;
    engine::Routine CurtainWait(bool active) override;

    int32_t ShadowCount() const { return shadowCount; }
    int32_t CurtainCount() const { return curtainCount; }

protected:
    void Awake() override;

private:
    struct Overlay {
        engine::Image* image;
        int32_t& count;
        engine::TweenHandle& fade;
        float onAlpha;
        const char* name;
    };
    void Request(Overlay overlay, bool active, float delay, std::function<void()> callback);

    int32_t shadowCount = 0;
    int32_t curtainCount = 0;
    engine::TweenHandle shadowFade;
    engine::TweenHandle curtainFade;
};

}  // namespace game::story
