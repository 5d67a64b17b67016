#pragma once
// The page's win: an authored timeline animates a sheet of paper (a skeleton
// drawn in the UI) whose textures are the page's own pictures, so the player
// sees the page flood with color and fly to its place in the album.
//
// The timeline calls StartFlood at its flood moment (a signal track bound to
// an object whose SignalReceiver reacts to the signal with this component's
// "StartFlood"); the paper's end target (its IK target follows
// m_endPositionIK) is placed by SetEndPosition.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class PlayableDirector;
class RectTransform;
}  // namespace engine

namespace game::coloring {

class Canvas;
class IPainter;
class PaperTextureSwapper;

class WinSequence : public engine::Component {
public:
    // --- scene fields ---------------------------------------------------------
    engine::Ref<PaperTextureSwapper> m_textureSwapper;
    engine::Ref<engine::PlayableDirector> m_director;
    engine::Ref<engine::RectTransform> m_endPositionIK;
    // ----------------------------------------------------------------------------

    // The flood's length in seconds, from the page's centre.
    static constexpr float FloodTime = 1.0f;

    // Places the paper's end target at the world point (x, y, 0).
    void SetEndPosition(engine::Vector2 endPosition);
    // Plays the win on `target` and calls `callback` once the timeline has stopped.
    void Animate(std::shared_ptr<Canvas> target, std::function<void()> callback);
    void StartFlood();
    bool IsPlaying() const { return canvas_ != nullptr; }

    void Inject(engine::Container& container) override;
    static void Reflect(engine::TypeBuilder<WinSequence>& t);

private:
    void OnStopped();

    std::shared_ptr<IPainter> painter_;
    std::shared_ptr<Canvas> canvas_;
    std::function<void()> callback_;
    engine::ScopedSubscription<> stopped_;
};

}  // namespace game::coloring
