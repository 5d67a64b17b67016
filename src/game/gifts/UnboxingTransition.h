#pragma once
// The unboxing of a daily gift: the page comes out of the box on a sheet of
// paper (intro timeline), waits for a look (idle timeline, until a tap or its
// end) while the album opens behind it at that page, then flies into the
// page's album button (outro timeline). Runs as a routine of this component.
//
// The paper shows the page's colored artwork and line art on two raw images.
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AssetKey.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routine/Routine.h"
#include "game/contracts/PageID.h"

namespace engine {
class RawImage;
class PlayableDirector;
class TimelineAsset;
}  // namespace engine

namespace game {
class IScreenReferences;
class IScreenManager;
}  // namespace game

namespace game::album {

class Book;
class TapListener;

class UnboxingTransition : public engine::Component {
public:
    // --- scene data ---
    std::string m_albumScreen;  // screen reference of the album
    engine::Ref<engine::PlayableDirector> m_director;
    engine::AssetKey m_introTimeline;
    engine::AssetKey m_idleTimeline;
    engine::AssetKey m_outroTimeline;
    engine::Ref<TapListener> m_tapListener;
    engine::Ref<engine::Transform> m_ikTransform;
    engine::Ref<engine::RawImage> m_paperColor;
    engine::Ref<engine::RawImage> m_paperLines;
    // Where the paper flies when the album gives no button in time.
    engine::Ref<engine::Transform> m_fallbackButton;
    // How long the outro waits for the album's button after the tap (the
    // button comes once its preview is assigned; a page without one must not
    // hold the paper in the air for ever).
    float m_albumWaitSeconds = 2.0f;

    static void Reflect(engine::TypeBuilder<UnboxingTransition>& t);
    void Inject(engine::Container& container) override;

    // Returns at once; the unboxing runs on.
    void Animate(PageID page, engine::Transform* animationOrigin);
    void SetIK(engine::Transform* position);
    bool IsRunning() const { return running > 0; }

protected:
    void Update() override;

private:
    engine::Routine Run(PageID page, engine::Vector3 origin);
    // Plays the timeline; the flag turns true when the director next stops.
    std::shared_ptr<bool> PlayTimeline(const std::shared_ptr<engine::TimelineAsset>& timeline);
    // True at the first press on the tap listener or after maxDuration seconds
    // (of game time; Update checks the deadlines).
    std::shared_ptr<bool> WaitForTap(double maxDuration);
    std::shared_ptr<engine::TimelineAsset> Timeline(const engine::AssetKey& key) const;

    std::shared_ptr<Book> book;
    std::shared_ptr<IScreenReferences> screenReferences;
    std::shared_ptr<IScreenManager> screenManager;
    int running = 0;
    std::vector<std::pair<double, std::function<void()>>> tapDeadlines;
};

}  // namespace game::album
