/*
 * Marks the tutorial as done in the stored user progress once enough groups are complete. Each
 * group completion recounts through the progress tracker, and the stored flag overrides the count
 * from then on.
 */
#include "game/coloring/play/TutorialTracker.h"

#include "game/coloring/engine/BlobGroup.h"
#include "game/coloring/play/IGroupProgress.h"
#include "game/contracts/IStoreUserProgress.h"

namespace game::coloring {

TutorialTracker::TutorialTracker(progress::IStoreUserProgress& userProgress, IGroupProgress& progressTracker)
    : userProgress_(userProgress), progressTracker_(progressTracker),
      subscription_(progressTracker.GroupCompletedEvent(), [this](const BlobGroup& g) { OnGroupCompleted(g); }) {}

bool TutorialTracker::TutorialCompleted() const { return userProgress_.ColoringTutorialCompleted(); }

void TutorialTracker::SetTutorialCompleted(bool value) { userProgress_.SetColoringTutorialCompleted(value); }

int32_t TutorialTracker::BlobsLeftToCompleteTutorial() const {
    if (TutorialCompleted()) return 0;
    // Can fall below zero: 5 completed groups with the flag unset give 3 - 5 = -2, hence the <= 0
    // test in OnGroupCompleted.
    return GroupsToCompleteTutorial - progressTracker_.CountCompletedGroups();
}

void TutorialTracker::OnGroupCompleted(const BlobGroup&) {
    if (!TutorialCompleted() && BlobsLeftToCompleteTutorial() <= 0) SetTutorialCompleted(true);
}

}  // namespace game::coloring
