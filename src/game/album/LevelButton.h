#pragma once
// One page of the album list: its picture (main artwork or snapshot plus the
// line art), its locked look with the unlock text, the advert badge of a
// reward page, and its shake, bump and appear animations.
//
// The locked/unlocked swap and the badge/loading swap are plain pairs of
// objects (m_unlockedContent/m_lockedContent, m_rewardBadge/m_badgeLoading).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/album/PreviewData.h"
#include "game/contracts/PageID.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine
namespace game::coloring {
class PageData;
}

namespace game::album {

class LevelButton : public engine::Component {
public:
    // --- scene data ---
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::RawImage> m_lines;
    engine::Ref<engine::GameObject> m_unlockedContent;
    engine::Ref<engine::GameObject> m_lockedContent;
    engine::Ref<engine::GameObject> m_rewardBadge;
    engine::Ref<engine::GameObject> m_badgeLoading;
    engine::Ref<engine::Text> m_unlockLevel;
    engine::Color m_blankColor = engine::Color::White();
    engine::Vector3 m_bumpSize{0.2f, 0.2f, 0.2f};
    float m_bumpDuration = 0.5f;
    int m_bumpVibrato = 6;
    float m_bumpElasticity = 0.2f;
    float m_shakeTick = 0.2f;
    float m_shakeInterval = 1.0f;
    int m_shakeAmplitude = 5;
    float m_shakeZoom = 1.1f;
    float m_shakeZoomTime = 0.3f;
    float m_shakeRandomMinDelay = 0.5f;
    float m_shakeRandomMaxDelay = 0.5f;
    float m_appearStartScale = 0.5f;
    float m_appearBumpScale = 1.1f;
    float m_appearEndScale = 1.0f;
    float m_appearBumpTime = 0.3f;
    float m_appearEndTime = 0.1f;

    static void Reflect(engine::TypeBuilder<LevelButton>& t);

    engine::Event<LevelButton&> Clicked;
    engine::Event<LevelButton&> Destroyed;

    album::PageID PageID() const { return pageID; }
    void SetPageID(album::PageID id) { pageID = id; }
    const std::shared_ptr<const coloring::PageData>& PageData() const { return pageData; }
    void SetPageData(std::shared_ptr<const coloring::PageData> data) { pageData = std::move(data); }

    // Either texture may be null.
    void SetPreview(std::shared_ptr<engine::gfx::Texture2D> main, std::shared_ptr<engine::gfx::Texture2D> lines);
    const PreviewData& Preview() const { return preview; }
    void SetState(bool unlocked, bool rewarded);
    bool IsUnlockedState() const { return unlockedState; }
    void SetUnlockText(const std::string& text);
    void ShowRewardLoading();
    void HideRewardLoading();
    // Runs at once when a picture is assigned, else when the first one is.
    void OnPreviewLoaded(std::function<void()> callback);
    void HideBeforeAppear();
    void Appear(std::function<void()> callback);
    void Shake(bool on);
    bool IsShaking() const { return shakeTween.IsActive() || shakeDelay.IsActive(); }
    void Bump();
    void Disable();
    // The button's click, as a tap would make it.
    void Press();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartShakeCycle();
    void StopShake();

    album::PageID pageID;
    std::shared_ptr<const coloring::PageData> pageData;
    PreviewData preview;
    bool unlockedState = false;
    engine::SequenceHandle shakeTween;
    engine::TweenHandle shakeDelay;
    std::vector<std::function<void()>> previewAssigned;
};

}  // namespace game::album
