#pragma once
// A finished album page shown full size, grown out of the album button that
// opened it, for the player to pan and zoom. Pushed with a
// CompletedScreenRequest; back pops it.
//
// m_pinch is the pinch-and-pan control of the picture; it is switched off
// while the picture grows.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/contracts/PageID.h"
#include "game/screens/ScreenBehaviour.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace game::album {

class Book;

class CompletedScreen : public screens::ScreenBehaviour {
public:
    // --- scene data ---
    engine::Ref<engine::RectTransform> m_paperFrame;
    engine::Ref<engine::RawImage> m_colorLayer;
    engine::Ref<engine::RawImage> m_linesLayer;
    engine::Ref<engine::Component> m_pinch;

    static void Reflect(engine::TypeBuilder<CompletedScreen>& t);
    void Inject(engine::Container& container) override;

    void Show(std::shared_ptr<Request> request, std::function<void()> callback) override;
    void OnBackClicked();

    engine::Vector2 IdlePosition() const { return idlePosition; }
    engine::Vector2 IdleSizeDelta() const { return idleSizeDelta; }

protected:
    void Awake() override;

private:
    void AnimateToIdle(float duration, std::function<void()> callback);
    void LoadPage(PageID page);

    std::shared_ptr<Book> book;
    std::shared_ptr<IScreenManager> screenManager;
    engine::Vector2 idlePosition;
    engine::Vector2 idleSizeDelta;
};

}  // namespace game::album
