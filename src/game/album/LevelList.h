#pragma once
// The album screen's controller: one button per page of the book in a
// scrolling grid, each open, locked, or locked behind a rewarded advert as
// the page source says; pictures kept up to date by the preview builder;
// newly available pages shake; a tap opens an unfinished page for coloring
// and a finished one in the completed-page view.
//
// It sits on the album screen's object next to its screen behaviour, whose
// show events and requests it follows.
//
// Buttons are made in page order: a screenful (and as far as a requested
// focus) at once, the rest a few rows a frame, so opening a long album costs
// a screenful of buttons rather than the whole book. A button made late is
// dressed as if it had been there all along (state, picture, shake, appear);
// the grid only ever holds the pages from the first on, so no slot is empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "game/contracts/AlbumRequest.h"
#include "game/contracts/PageID.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace game {
class IAdsSupplier;
class IScreenManager;
class IScreenReferences;
}  // namespace game
namespace game::progress {
class IStoreUserProgress;
}
namespace game::coloring {
class IPainter;
class Canvas;
class PageData;
}  // namespace game::coloring

namespace game::album {

class Book;
class IPageSource;
class LevelButton;
class Memory;
class PreviewBuilder;
class PreviewCache;

class LevelList : public engine::Component {
public:
    static constexpr const char* ScreenTrackTag = "Album";
    static constexpr const char* RewardUnlockEvent = "ColoringPageUnlocked";
    // More than a phone screen shows at the shipped cell size, with rows to spare.
    static constexpr int ButtonsAtOnce = 48;
    // A few rows a frame: far faster than a fling, and well inside a frame.
    static constexpr int ButtonsPerFrame = 24;

    // --- scene data ---
    std::string m_coloringScreen;   // screen reference keys
    std::string m_completedScreen;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<engine::RectTransform> m_contentPanel;
    engine::Ref<LevelButton> m_buttonTemplate;

    static void Reflect(engine::TypeBuilder<LevelList>& t);
    void Inject(engine::Container& container) override;

    void OnBeforeShow();
    void OnAfterShow();
    void OnRequest(std::shared_ptr<Request> request);
    void OnBackClicked();
    // Stores fresh progress for every page and repaints (preview files stay).
    void ForgetEverything();
    void RepaintSinglePreview(LevelButton& button);
    void RepaintPreview();

    // The buttons made so far, in page order (all pages' once the list is complete).
    const std::vector<engine::Ref<LevelButton>>& Buttons() const { return buttons; }
    LevelButton* Button(int index) const;
    bool HasEveryButton() const { return int(buttons.size()) >= int(pageIDs.size()); }
    PreviewBuilder& Previews() { return *previewBuilder; }
    IPageSource& PageSource() { return *pageSource; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AddImportedPages();  // true when the list was complete and now is not
    void BuildButtonsUpTo(int count);
    void BuildButton(PageID id);
    // Puts the list's current look on a button: its state after a repaint, and
    // the shake and entrance of the last request.
    void Dress(LevelButton& button);
    void ApplyRequest(LevelButton& button);
    bool IsPreviewVisible(PageID page);
    bool IsLockedByReward(PageID page);
    bool MayShake(PageID page);
    bool IsPreviewVisible(LevelButton& button);
    bool IsLockedByReward(LevelButton& button);
    void OnLevelClicked(LevelButton& button);
    engine::Routine RewardUnlock(engine::Ref<LevelButton> button);
    void ShowAssociatedPage(LevelButton& button);
    void OpenColoringScreen(LevelButton& button);
    void OnGiveUp(engine::Ref<LevelButton> button, const std::shared_ptr<coloring::Canvas>& canvas);
    void ReleasePage(LevelButton& button);
    void ScrollTo(int index);
    engine::Routine ScrollAfterLayout(int index);
    void StopShaking();
    // A line of the run's trace (scripts check them).
    void Record(const std::string& type, const std::string& detail, int page);

    std::shared_ptr<coloring::IPainter> painter;
    std::shared_ptr<Book> book;
    std::shared_ptr<IAdsSupplier> adsSupplier;
    std::shared_ptr<progress::IStoreUserProgress> userProgress;
    std::shared_ptr<IScreenManager> screenManager;
    std::shared_ptr<IScreenReferences> screenReferences;

    std::vector<PageID> pageIDs;
    std::vector<engine::Ref<LevelButton>> buttons;
    bool repainted = false;
    // The last request, as buttons made after it still need it: pages counted
    // towards its shake threshold so far, and whether shaking was stopped.
    std::shared_ptr<AlbumRequest> lastRequest;
    int shakeEligibleSeen = 0;
    bool shakingStopped = false;
    std::shared_ptr<IPageSource> pageSource;
    std::shared_ptr<Memory> memory;
    std::shared_ptr<PreviewCache> previewCache;
    std::unique_ptr<PreviewBuilder> previewBuilder;
    std::vector<engine::ScopedSubscription<>> showSubscriptions;
    engine::ScopedSubscription<std::shared_ptr<Request>> requestSubscription;
};

}  // namespace game::album
