/*
 * Turns one cloned button of the album into a page's tile: it shows the pictures it is given,
 * swaps the locked and unlocked look, and runs the scale and rotation tweens. It decides nothing
 * about pages itself; LevelList sets its state and listens to Clicked and Destroyed. Animations
 * that need a picture wait in OnPreviewLoaded until a SetPreview call brings a texture. Shaking,
 * appearing, hiding and bumping share one transform, so their order and timing matter.
 */
#include "game/album/LevelButton.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game::album {

// The strings are independent of the C++ names, so renaming a member alone does not rename its
// field.
void LevelButton::Reflect(engine::TypeBuilder<LevelButton>& t) {
    t.Field("m_button", &LevelButton::m_button)
        .Field("m_image", &LevelButton::m_image)
        .Field("m_lines", &LevelButton::m_lines)
        .Field("m_unlockedContent", &LevelButton::m_unlockedContent)
        .Field("m_lockedContent", &LevelButton::m_lockedContent)
        .Field("m_rewardBadge", &LevelButton::m_rewardBadge)
        .Field("m_badgeLoading", &LevelButton::m_badgeLoading)
        .Field("m_unlockLevel", &LevelButton::m_unlockLevel)
        .Field("m_blankColor", &LevelButton::m_blankColor)
        .Field("m_bumpSize", &LevelButton::m_bumpSize)
        .Field("m_bumpDuration", &LevelButton::m_bumpDuration)
        .Field("m_bumpVibrato", &LevelButton::m_bumpVibrato)
        .Field("m_bumpElasticity", &LevelButton::m_bumpElasticity)
        .Field("m_shakeTick", &LevelButton::m_shakeTick)
        .Field("m_shakeInterval", &LevelButton::m_shakeInterval)
        .Field("m_shakeAmplitude", &LevelButton::m_shakeAmplitude)
        .Field("m_shakeZoom", &LevelButton::m_shakeZoom)
        .Field("m_shakeZoomTime", &LevelButton::m_shakeZoomTime)
        .Field("m_shakeRandomMinDelay", &LevelButton::m_shakeRandomMinDelay)
        .Field("m_shakeRandomMaxDelay", &LevelButton::m_shakeRandomMaxDelay)
        .Field("m_appearStartScale", &LevelButton::m_appearStartScale)
        .Field("m_appearBumpScale", &LevelButton::m_appearBumpScale)
        .Field("m_appearEndScale", &LevelButton::m_appearEndScale)
        .Field("m_appearBumpTime", &LevelButton::m_appearBumpTime)
        .Field("m_appearEndTime", &LevelButton::m_appearEndTime);
}

void LevelButton::Awake() {
    if (engine::Button* button = m_button.Get()) {
        engine::Ref<LevelButton> self(this);
        button->OnClick().Subscribe([self] {
            if (LevelButton* b = self.Get()) b->Clicked.Raise(*b);
        });
    }
    // Starts from the blank look. Both textures are null, so no callback waiting for a picture is
    // released here.
    SetPreview(nullptr, nullptr);
}

void LevelButton::OnDestroy() {
    // The shake works on this object's transform, so it ends first. Destroyed is raised while the
    // page data is still held, which lets the subscriber return it to the book.
    StopShake();
    Destroyed.Raise(*this);
}

void LevelButton::Press() {
    if (engine::Button* button = m_button.Get()) button->Press();
}

void LevelButton::SetPreview(std::shared_ptr<engine::gfx::Texture2D> main, std::shared_ptr<engine::gfx::Texture2D> lines) {
    const bool any = main || lines;
    preview = {main, lines};
    if (engine::Image* image = m_image.Get()) {
        if (main) {
            image->SetSprite(std::make_shared<engine::Sprite>(main));
            // Undoes m_blankColor, which the other branch may have left on the image.
            image->SetColor(engine::Color::White());
        } else {
            image->SetSprite(nullptr);
            image->SetColor(m_blankColor);
        }
    }
    if (engine::RawImage* lineImage = m_lines.Get()) {
        lineImage->SetTexture(lines);
        // A snapshot comes without line art, so its line layer is switched off.
        lineImage->SetEnabled(lines != nullptr);
    }
    if (any) {
        // The list is moved out before the calls, so a callback that sets a picture again cannot
        // run the others twice. A call with two null textures keeps the callbacks waiting for a
        // later picture.
        auto waiting = std::move(previewAssigned);
        previewAssigned.clear();
        for (auto& callback : waiting) callback();
    }
}

void LevelButton::OnPreviewLoaded(std::function<void()> callback) {
    if (preview.MainTexture || preview.LineTexture) callback();
    else previewAssigned.push_back(std::move(callback));
}

// LevelList also passes true as `unlocked` for a reward page still to be earned, because its
// button must take the tap that starts the advert.
void LevelButton::SetState(bool unlocked, bool rewarded) {
    unlockedState = unlocked;
    if (engine::GameObject* open = m_unlockedContent.Get()) open->SetActive(unlocked);
    if (engine::GameObject* locked = m_lockedContent.Get()) locked->SetActive(!unlocked);
    if (engine::Button* button = m_button.Get()) button->SetInteractable(unlocked);
    if (engine::GameObject* badge = m_rewardBadge.Get()) badge->SetActive(rewarded);
}

void LevelButton::SetUnlockText(const std::string& text) {
    if (engine::Text* label = m_unlockLevel.Get()) label->SetText(text);
}

void LevelButton::ShowRewardLoading() {
    if (engine::GameObject* loading = m_badgeLoading.Get()) loading->SetActive(true);
}

void LevelButton::HideRewardLoading() {
    if (engine::GameObject* loading = m_badgeLoading.Get()) loading->SetActive(false);
}

void LevelButton::HideBeforeAppear() { GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f}); }

// With the default values the scale jumps to 0.5, grows to 1.1 in 0.3 s and settles at 1.0 in
// another 0.1 s. These 0.4 s end before the default shake delay of 0.5 s, so the two do not pull
// on the scale together.
void LevelButton::Appear(std::function<void()> callback) {
    engine::Transform* t = GetTransform();
    const float start = m_appearStartScale;
    t->SetLocalScale({start, start, start});
    engine::Tween::Sequence()
        .Append(engine::Tween::Scale(t, m_appearBumpScale, m_appearBumpTime))
        .Append(engine::Tween::Scale(t, m_appearEndScale, m_appearEndTime))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void LevelButton::Shake(bool on) {
    // IsShaking covers the delay too, so a second call during the wait does not start another
    // cycle.
    if (on && !IsShaking()) {
        const float delay = engine::Random::Range(m_shakeRandomMinDelay, m_shakeRandomMaxDelay);
        engine::Ref<LevelButton> self(this);
        shakeDelay = engine::Tween::DelayedCall(delay, [self] {
            if (LevelButton* b = self.Get()) b->StartShakeCycle();
        });
    } else if (!on && IsShaking()) {
        StopShake();
    }
}

// One loop zooms in, swings to 5, -5, 5, -5 and 0 degrees, zooms out and rests: 0.3 + 5 * 0.2 +
// 0.3 + 1.0 = 2.6 s by default. The loop count is the largest 32-bit int, in practice endless, so
// StopShake has to end it.
void LevelButton::StartShakeCycle() {
    engine::Transform* t = GetTransform();
    const float amplitude = float(m_shakeAmplitude);
    shakeTween = engine::Tween::Sequence()
                     .Append(engine::Tween::Scale(t, m_shakeZoom, m_shakeZoomTime))
                     .Append(engine::Tween::LocalRotate(t, {0, 0, amplitude}, m_shakeTick))
                     .Append(engine::Tween::LocalRotate(t, {0, 0, -amplitude}, m_shakeTick))
                     .Append(engine::Tween::LocalRotate(t, {0, 0, amplitude}, m_shakeTick))
                     .Append(engine::Tween::LocalRotate(t, {0, 0, -amplitude}, m_shakeTick))
                     .Append(engine::Tween::LocalRotate(t, {0, 0, 0}, m_shakeTick))
                     .Append(engine::Tween::Scale(t, 1.0f, m_shakeZoomTime))
                     .AppendInterval(m_shakeInterval)
                     .SetLoops(2147483647);
}

void LevelButton::StopShake() {
    shakeDelay.Kill();
    shakeDelay = {};
    // A cycle killed halfway would leave the tile tilted or enlarged, hence the reset. If only the
    // delay was pending, the shake has moved nothing, and a button held at scale 0 by
    // HideBeforeAppear must stay hidden.
    if (shakeTween.IsActive()) {
        shakeTween.Kill();
        engine::Transform* t = GetTransform();
        t->SetLocalEulerAngles({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
    }
    shakeTween = {};
}

void LevelButton::Bump() {
    engine::Tween::PunchScale(GetTransform(), m_bumpSize, m_bumpDuration, m_bumpVibrato, m_bumpElasticity);
}

void LevelButton::Disable() { GetGameObject()->SetActive(false); }

}  // namespace game::album

ENGINE_REGISTER_COMPONENT(game::album::LevelButton, "AlbumLevelButton")
