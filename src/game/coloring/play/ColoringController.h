#pragma once
// The core of the coloring screen: opens a page on a play canvas with its
// saved progress, selects a color, turns a tap into a painted region, moves
// on to the next color when one is done and runs the win when the page is
// complete.
//
// The camera (m_pinchController), the hint look and the win animation are
// scene parts; a screen without one of them skips its part (the camera's
// flights and the win animation then end at once).
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/coloring/engine/BlobGroup.h"
#include "game/coloring/play/HintRequest.h"
#include "game/coloring/play/IRewardedHintSource.h"
#include "game/coloring/play/ProgressTracker.h"
#include "game/contracts/PageID.h"

namespace game {
class IAdsSupplier;
class IScreenManager;
}  // namespace game
namespace game::album {
class Book;
}
namespace game::progress {
class IStoreUserProgress;
}

namespace game::coloring {

class Canvas;
class CanvasAnimation;
class CanvasUIDisplay;
class IPainter;
class PageData;
class HintController;
class HintMaterialDisplay;
class PinchController;
class RewardedHintButton;
class TrackerGroupProgress;
class TutorialTracker;
class WinSequence;

class ColoringController : public engine::Component, public IRewardedHintSource {
public:
    static void Reflect(engine::TypeBuilder<ColoringController>& t);

    // --- scene data ---
    float m_floodTime = 1.0f;       // seconds of the reveal of one tapped region
    float m_highlightBlend = 4.0f;  // seconds of the highlight cross-fade on a color change
    engine::Color m_backgroundColor = engine::Color::White();
    engine::Ref<CanvasUIDisplay> m_display;
    engine::Ref<PinchController> m_pinchController;  // the camera, also the hints' autopilot
    engine::Ref<HintMaterialDisplay> m_hintDisplay;
    engine::Ref<WinSequence> m_winSequence;
    engine::Ref<RewardedHintButton> m_hintButton;  // offers the rewarded hint

    engine::Event<> LevelStarted;
    engine::Event<> WinStarted;
    engine::Event<> WinEnded;
    engine::Event<const BlobGroup&> ColorSelected;
    engine::Event<const BlobGroup&> TintColored;
    engine::Event<const BlobGroup&> ColorCompleted;
    engine::Event<> HintChanged;

    ColoringController();
    ~ColoringController() override;

    void Inject(engine::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    void SetPage(album::PageID id, std::shared_ptr<const PageData> newPage);
    void SelectColor(const BlobGroup& group);
    // `pos` in normalised page coordinates, (0, 0) bottom-left.
    void TryPaint(engine::Vector2 pos);
    void ShowRewardedHint() override;
    void ResetLevel();
    int32_t BlobsLeft(const BlobGroup& group) const { return tracker_->BlobsLeft(group); }
    void FinishAnimations();
    void ClearState();

    const std::shared_ptr<const PageData>& Page() const { return page_; }
    album::PageID PageId() const { return pageID_; }
    const BlobGroup* SelectedGroup() const { return selectedGroup_; }
    const std::shared_ptr<Canvas>& GetCanvas() const { return canvas_; }
    bool IsCompleted() const { return tracker_ && tracker_->IsCompleted(); }
    const ProgressTracker& Tracker() const { return *tracker_; }
    // The palette number (1-based) of a group of the open page; 0 when it is none of them.
    int NumberOf(const BlobGroup& group) const;

    // The hint controller's current hint (the default one without hints on the screen).
    const HintRequest& CurrentHint() const override;
    const TutorialTracker& Tutorial() const { return *tutorialTracker_; }

    // What the rewarded hint button reads.
    engine::Event<>& WinStartedEvent() override { return WinStarted; }
    engine::Event<>& HintChangedEvent() override { return HintChanged; }
    bool IsPageComplete() const override { return IsCompleted(); }

private:
    void OnColorCompleted(const BlobGroup& group);
    void OnPageCompleted();
    void OnCameraReturned();
    void OnWinAnimationEnded();
    void Record(const std::string& type, const std::string& key = {}, int value = 0);

    std::shared_ptr<IAdsSupplier> adsSupplier_;
    std::shared_ptr<album::Book> book_;
    std::shared_ptr<IPainter> painter_;
    std::shared_ptr<IScreenManager> screenManager_;
    std::shared_ptr<progress::IStoreUserProgress> userProgress_;
    std::unique_ptr<ProgressTracker> tracker_;
    std::unique_ptr<TrackerGroupProgress> groupProgress_;
    std::unique_ptr<TutorialTracker> tutorialTracker_;
    std::unique_ptr<HintController> hintController_;

    album::PageID pageID_;
    std::shared_ptr<const PageData> page_;
    std::shared_ptr<Canvas> canvas_;
    const BlobGroup* selectedGroup_ = nullptr;
    std::shared_ptr<CanvasAnimation> paintAnimation_;
    std::shared_ptr<CanvasAnimation> highlightAnimation_;
    engine::Liveness liveness_;
};

}  // namespace game::coloring
