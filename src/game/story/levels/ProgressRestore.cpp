/*
 * Puts back the choice counter saved for a marker, then tells the listener; a marker without a
 * save changes nothing.
 */
#include "game/story/levels/ProgressRestore.h"

namespace game::story {

void ProgressRestore::Load(const SnapshotMarker& marker) {
    auto it = savedStates.find(&marker);
    if (it == savedStates.end()) return;
    state->CurrentChoice = it->second.ChoiceIndex;
    if (listener) listener->OnChoiceReset(it->second.ChoiceIndex);
}

}  // namespace game::story
