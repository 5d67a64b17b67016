#pragma once
// One option button of the choice row: shows an option's icon, grows in and
// out, shades or enlarges when a pick is made and reveals the outcome with a
// ring colour, an overlay icon and a punch. A click (or the button's digit key,
// 1-3 for buttons 0-2) raises Selected(index); a rewarded style first plays a
// rewarded advert and selects nothing when the reward was skipped.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/contracts/IAdsSupplier.h"
#include "game/story/pages/OutcomeConfig.h"

namespace game::story {

class ChoiceButton : public engine::Component {
public:
    // The colour of a hidden outcome icon.
    static constexpr engine::Color CleanColor{1, 1, 1, 0};

    // --- scene data ---
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Image> m_outcomeIcon;
    engine::Ref<engine::Image> m_outcomeBorder;
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Image> m_shining;
    engine::Ref<engine::CanvasGroup> m_badge;
    // The badge's two contents: the default one, and the one shown while an advert plays.
    engine::Ref<engine::GameObject> m_badgeDefault;
    engine::Ref<engine::GameObject> m_badgeAlternative;
    engine::Color m_defaultOutlineColor = engine::Color::White();
    float m_showTime = 0.2f;
    engine::Color m_backgroundShadowTint{0, 0, 0, 0};
    engine::Color m_iconShadowTint = engine::Color::White();
    float m_shadowTime = 0.25f;
    float m_highlightScaleFactor = 1.15f;
    float m_revealTime = 0.25f;
    float m_punchScale = 1.05f;
    int m_punchVibro = 6;
    float m_punchElastic = 0.2f;
    bool m_doRevealPunch = true;
    float m_hideTime = 0.25f;
    // ------------------

    engine::Event<int> Selected;

    static void Reflect(engine::TypeBuilder<ChoiceButton>& t);
    void Inject(engine::Container& container) override;

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    engine::AssetKey Icon() const;
    void SetIcon(const engine::AssetKey& sprite);
    bool Interactable() const;
    void SetInteractable(bool value);
    bool IsRewarded() const { return isRewarded; }
    // Alpha1..Alpha3 for indices 0..2, else None. The index is the button's own.
    engine::KeyCode AssociatedKey() const;

    void Show(std::function<void()> callback);
    void Hide(std::function<void()> callback);
    void HideInstant();
    void PrepareStyle(const OutcomeConfig::Style& style);
    void ShowOutcome(const OutcomeConfig::Style& style, std::function<void()> callback);
    void Shadow();
    void Highlight();
    void ResetListeners() { Selected.Clear(); }

    // What a click does; the UI button and the digit key both come here.
    void Click();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ClickRoutine();
    void SwitchBadge(bool alternative);
    void KillTweens();

    std::shared_ptr<IAdsSupplier> adsSupplier;
    engine::Button* button = nullptr;
    int index = -1;
    bool isRewarded = false;
    bool playingReward = false;
    bool shownOnce = false;
    engine::SequenceHandle animation;
};

}  // namespace game::story
