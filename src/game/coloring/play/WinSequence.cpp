/*
 * Plays a timeline over a page's canvas and reports back when it stops. Animate holds the canvas
 * and callback for the length of the play, StartFlood paints that canvas midway, and OnStopped
 * releases both. A held canvas is what marks a win as playing.
 */
#include "game/coloring/play/WinSequence.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/reflect/Reflect.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/RectTransform.h"
#include "game/coloring/engine/CanvasAnimation.h"
#include "game/coloring/engine/IPainter.h"
#include "game/coloring/play/PaperTextureSwapper.h"

namespace game::coloring {

ENGINE_REGISTER_COMPONENT(WinSequence, "WinSequence")

void WinSequence::Reflect(engine::TypeBuilder<WinSequence>& t) {
    t.Field("m_textureSwapper", &WinSequence::m_textureSwapper);
    t.Field("m_director", &WinSequence::m_director);
    t.Field("m_endPositionIK", &WinSequence::m_endPositionIK);
    t.Method("StartFlood", &WinSequence::StartFlood);
}

void WinSequence::Inject(engine::Container& container) { painter_ = container.Resolve<IPainter>(); }

void WinSequence::SetEndPosition(engine::Vector2 endPosition) {
    if (m_endPositionIK) m_endPositionIK->GetTransform()->SetPosition({endPosition.x, endPosition.y, 0});
}

void WinSequence::Animate(std::shared_ptr<Canvas> target, std::function<void()> callback) {
    if (!target || !m_director || !painter_) {
        engine::Log::Error("WinSequence", "{}: cannot play the win (no canvas, timeline player or painter)",
                           engine::World::Describe(this));
        // The callback runs on failure too, so a caller waiting for the end of the win still
        // continues.
        if (callback) callback();
        return;
    }
    canvas_ = std::move(target);
    callback_ = std::move(callback);
    if (m_textureSwapper) m_textureSwapper->SwapPaper(*canvas_);
    painter_->ErasePaint(*canvas_);  // the paper's live color starts blank
    // Subscribed before Play, so that a stop raised during that call is heard as well.
    stopped_ = engine::ScopedSubscription<>(m_director->Stopped, [this] { OnStopped(); });
    m_director->Play();
}

void WinSequence::StartFlood() {
    if (!canvas_ || !painter_) return;  // only while a win plays
    StartRoutine(CanvasAnimation::Run(painter_->PaintAllBlobs(*canvas_, {0.5f, 0.5f}, FloodTime)));
}

void WinSequence::OnStopped() {
    stopped_ = {};
    if (m_textureSwapper) m_textureSwapper->Clear();
    canvas_.reset();
    // State is cleared and the callback moved to a local before the call, so the callback sees
    // IsPlaying() as false and may call Animate again without its new callback being wiped.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
}

}  // namespace game::coloring
