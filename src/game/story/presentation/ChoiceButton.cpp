/*
 * Runs one button of a choice: its look before the pick, the pick itself and the reveal after it.
 * PrepareStyle sets the neutral look and Show scales the button in; a tap or a digit key goes
 * through Click, which raises Selected with the index, after an advert when the option is
 * rewarded. ShowOutcome, Shadow and Highlight animate the result, and Hide or HideInstant takes
 * the button away. Sequences are held in animation, while Shadow and Highlight start tweens of
 * their own.
 */
#include "game/story/presentation/ChoiceButton.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/contracts/OrvekConstants.h"

namespace game::story {

using engine::Color;
using engine::Tween;

namespace {
void SetColor(engine::Image* image, Color color) {
    if (image) image->SetColor(color);
}
}  // namespace

void ChoiceButton::Reflect(engine::TypeBuilder<ChoiceButton>& t) {
    t.Field("m_icon", &ChoiceButton::m_icon)
        .Field("m_outcomeIcon", &ChoiceButton::m_outcomeIcon)
        .Field("m_outcomeBorder", &ChoiceButton::m_outcomeBorder)
        .Field("m_background", &ChoiceButton::m_background)
        .Field("m_shining", &ChoiceButton::m_shining)
        .Field("m_badge", &ChoiceButton::m_badge)
        .Field("m_badgeDefault", &ChoiceButton::m_badgeDefault)
        .Field("m_badgeAlternative", &ChoiceButton::m_badgeAlternative)
        .Field("m_defaultOutlineColor", &ChoiceButton::m_defaultOutlineColor)
        .Field("m_showTime", &ChoiceButton::m_showTime)
        .Field("m_backgroundShadowTint", &ChoiceButton::m_backgroundShadowTint)
        .Field("m_iconShadowTint", &ChoiceButton::m_iconShadowTint)
        .Field("m_shadowTime", &ChoiceButton::m_shadowTime)
        .Field("m_highlightScaleFactor", &ChoiceButton::m_highlightScaleFactor)
        .Field("m_revealTime", &ChoiceButton::m_revealTime)
        .Field("m_punchScale", &ChoiceButton::m_punchScale)
        .Field("m_punchVibro", &ChoiceButton::m_punchVibro)
        .Field("m_punchElastic", &ChoiceButton::m_punchElastic)
        .Field("m_doRevealPunch", &ChoiceButton::m_doRevealPunch)
        .Field("m_hideTime", &ChoiceButton::m_hideTime);
}

void ChoiceButton::Inject(engine::Container& container) { adsSupplier = container.TryResolve<IAdsSupplier>(); }

void ChoiceButton::Awake() {
    button = GetGameObject()->GetComponentInChildren<engine::Button>(true);
    if (button) button->OnClick().Subscribe([this] { Click(); });
}

void ChoiceButton::Start() {
    // A row placed in a scene starts hidden, unless a choice was already shown on it.
    if (!shownOnce) HideInstant();
}

void ChoiceButton::Update() {
    const engine::KeyCode key = AssociatedKey();
    if (key != engine::KeyCode::None && GetGameObject()->GetWorld()->System<engine::Input>().GetKeyDown(key)) Click();
}

engine::AssetKey ChoiceButton::Icon() const { return m_icon ? m_icon->m_sprite : engine::AssetKey{}; }

void ChoiceButton::SetIcon(const engine::AssetKey& sprite) {
    if (!m_icon) return;
    // The key and the sprite object change together: the null drops the one set for the old key.
    m_icon->m_sprite = sprite;
    m_icon->SetSprite(nullptr);
}

bool ChoiceButton::Interactable() const { return button && button->Interactable(); }
void ChoiceButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

// Index 0 gives Alpha1 and index 2 gives Alpha1 + 2, meant as the third digit key, so the digit
// codes must be consecutive. Other indexes have no key.
engine::KeyCode ChoiceButton::AssociatedKey() const {
    if (index < 0 || index > 2) return engine::KeyCode::None;
    return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + index);
}

void ChoiceButton::Click() {
    if (playingReward) return;  // one advert at a time; the first tap decides
    // Nobody listens once a pick is made: a late key press must not play an advert for nothing.
    if (Selected.Empty()) return;
    // Without an ads supplier a rewarded option is picked like a plain one.
    if (!isRewarded || !adsSupplier) {
        Selected.Raise(index);
        return;
    }
    StartRoutine(ClickRoutine());
}

engine::Routine ChoiceButton::ClickRoutine() {
    playingReward = true;
    SwitchBadge(true);
    co_await adsSupplier->PlayReward(OrvekConstants::REWARD_SPECIAL_CHOICE);
    SwitchBadge(false);
    // Cleared before the skip check, or a skipped advert would leave Click ignoring further taps.
    playingReward = false;
    // No reward, no pick: the row stays open for another try.
    if (adsSupplier->WasRewardSkipped()) co_return;
    Selected.Raise(index);
}

void ChoiceButton::SwitchBadge(bool alternative) {
    if (m_badgeDefault) m_badgeDefault->SetActive(!alternative);
    if (m_badgeAlternative) m_badgeAlternative->SetActive(alternative);
}

void ChoiceButton::KillTweens() {
    animation.Kill();
    // Shadow and Highlight run outside the sequence; a cut must stop them too.
    Tween::Kill(GetTransform());
    for (engine::Image* image : {m_icon.Get(), m_outcomeIcon.Get(), m_outcomeBorder.Get(), m_background.Get(), m_shining.Get()})
        if (image) Tween::Kill(image);
    if (m_badge) Tween::Kill(m_badge.Get());
}

void ChoiceButton::Show(std::function<void()> callback) {
    // Set before the object is activated, since that can bring on Start, which would hide the
    // button again.
    shownOnce = true;
    animation.Kill();
    // Zeroed before activation, so the button does not appear at full size for a moment.
    GetTransform()->SetLocalScale({0, 0, 0});
    GetGameObject()->SetActive(true);
    animation = Tween::Sequence().Append(Tween::Scale(GetTransform(), 1.0f, m_showTime)).AppendCallback([callback] {
        if (callback) callback();
    });
}

void ChoiceButton::Hide(std::function<void()> callback) {
    animation.Kill();
    animation = Tween::Sequence().Append(Tween::Scale(GetTransform(), 0.0f, m_hideTime));
    // Runs alongside the scale and takes back the tint that Shadow gives the background.
    if (m_background) animation.Join(Tween::Color(m_background.Get(), Color::White(), m_hideTime));
    animation.AppendCallback([this, callback] {
        // Deactivated before the callback, which can therefore show the button again without being
        // undone.
        GetGameObject()->SetActive(false);
        if (callback) callback();
    });
}

void ChoiceButton::HideInstant() {
    // Stopped first, since a tween still running would write over the colours and scale set below.
    KillTweens();
    // A ClickRoutine that did not reach its end would leave this set, and Click would then ignore
    // every tap.
    playingReward = false;
    SwitchBadge(false);
    SetColor(m_outcomeIcon.Get(), CleanColor);
    SetColor(m_outcomeBorder.Get(), m_defaultOutlineColor);
    GetTransform()->SetLocalScale({0, 0, 0});
    GetGameObject()->SetActive(false);
    SetColor(m_background.Get(), Color::White());
}

void ChoiceButton::PrepareStyle(const OutcomeConfig::Style& style) {
    isRewarded = style.IsRewarded();
    SetColor(m_icon.Get(), Color::White());
    if (m_outcomeIcon) {
        // The outcome's sprite is put in place now but kept in CleanColor; ShowOutcome fades it
        // in.
        m_outcomeIcon->m_sprite = style.OverlayIcon();
        m_outcomeIcon->SetSprite(nullptr);
        m_outcomeIcon->SetColor(CleanColor);
    }
    SetColor(m_outcomeBorder.Get(), style.StartingColor());
    if (m_badge) {
        m_badge->GetGameObject()->SetActive(style.HasBadge());
        // Shadow and Highlight fade the badge and the shine to zero alpha, so both are restored
        // here for the next choice.
        m_badge->SetAlpha(1.0f);
    }
    if (m_shining) {
        m_shining->GetGameObject()->SetActive(style.IsShiny());
        m_shining->SetColor(Color::White());
    }
}

void ChoiceButton::ShowOutcome(const OutcomeConfig::Style& style, std::function<void()> callback) {
    animation.Kill();
    animation = Tween::Sequence();
    if (m_outcomeBorder) animation.Join(Tween::Color(m_outcomeBorder.Get(), style.BorderColor(), 0.25f));
    if (m_outcomeIcon) animation.Join(Tween::Fade(m_outcomeIcon.Get(), 1.0f, 0.5f));
    if (m_doRevealPunch)
        animation.Join(Tween::PunchScale(GetTransform(), {m_punchScale, m_punchScale, m_punchScale}, m_revealTime,
                                         m_punchVibro, m_punchElastic));
    // The tweens are joined, so the callback waits for the longest: next to the icon's 0.5 s, a
    // punch of 0.3 s still ends the sequence at 0.5 s, and one of 0.8 s ends it at 0.8 s.
    animation.AppendCallback([callback] {
        if (callback) callback();
    });
}

// These tweens stay out of animation, so a ShowOutcome that kills animation leaves them running;
// KillTweens stops them by target.
void ChoiceButton::Shadow() {
    if (m_background) Tween::Color(m_background.Get(), m_backgroundShadowTint, m_shadowTime);
    if (m_icon) Tween::Color(m_icon.Get(), m_iconShadowTint, m_shadowTime);
    if (m_outcomeBorder) Tween::Fade(m_outcomeBorder.Get(), 0.0f, m_shadowTime);
    if (m_shining) Tween::Fade(m_shining.Get(), 0.0f, m_shadowTime);
    if (m_badge) Tween::Fade(m_badge.Get(), 0.0f, m_shadowTime);
}

void ChoiceButton::Highlight() {
    if (m_shining) Tween::Fade(m_shining.Get(), 0.0f, m_shadowTime);
    if (m_badge) Tween::Fade(m_badge.Get(), 0.0f, m_shadowTime);
    // The factor is the final local scale, not a multiplier of the current one: 1.2 ends at 1.2,
    // against the 1.0 that Show ends at.
    Tween::Scale(GetTransform(), m_highlightScaleFactor, m_shadowTime);
}

}  // namespace game::story

ENGINE_REGISTER_COMPONENT(game::story::ChoiceButton, "ChoiceButton")
