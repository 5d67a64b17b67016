#pragma once
// Remembers whether the player has done the coloring tutorial: three colors
// completed on a page. Made after the coloring controller, so it hears each
// completion second.
#include <cstdint>

#include "engine/event/Event.h"

namespace game::progress {
class IStoreUserProgress;
}

namespace game::coloring {

class BlobGroup;
class IGroupProgress;

class TutorialTracker {
public:
    static constexpr int32_t GroupsToCompleteTutorial = 3;

    TutorialTracker(progress::IStoreUserProgress& userProgress, IGroupProgress& progressTracker);
    TutorialTracker(const TutorialTracker&) = delete;
    TutorialTracker& operator=(const TutorialTracker&) = delete;

    bool TutorialCompleted() const;
    void SetTutorialCompleted(bool value);
    // Colors still to complete for the tutorial (0 once it is done).
    int32_t BlobsLeftToCompleteTutorial() const;

private:
    void OnGroupCompleted(const BlobGroup& group);

    progress::IStoreUserProgress& userProgress_;
    IGroupProgress& progressTracker_;
    engine::ScopedSubscription<const BlobGroup&> subscription_;
};

}  // namespace game::coloring
