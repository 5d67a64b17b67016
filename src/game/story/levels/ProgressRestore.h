#pragma once
// Snapshot markers off skeleton tracks: the first pass remembers the choice
// counter, every later pass puts it back and reports a choice reset, so a
// stretch of story played again counts its choices as the first time.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/contracts/ILevelListener.h"
#include "game/story/levels/State.h"

namespace game::story {

struct SnapshotMarker;

class ProgressRestore {
public:
    struct StateSave {
        int32_t ChoiceIndex = 0;
        explicit StateSave(const State& state) : ChoiceIndex(state.CurrentChoice) {}
    };

    ProgressRestore(std::shared_ptr<State> state, std::shared_ptr<app::ILevelListener> listener)
        : state(std::move(state)), listener(std::move(listener)) {}

    bool HasSave(const SnapshotMarker& marker) const { return savedStates.count(&marker) != 0; }
    // An existing save is never replaced.
    void Save(const SnapshotMarker& marker) { savedStates.emplace(&marker, StateSave(*state)); }
    void Load(const SnapshotMarker& marker);

private:
    std::shared_ptr<State> state;
    std::shared_ptr<app::ILevelListener> listener;
    std::unordered_map<const SnapshotMarker*, StateSave> savedStates;  // by identity
};

}  // namespace game::story
