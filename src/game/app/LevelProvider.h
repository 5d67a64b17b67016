#pragma once
// The catalogue built from the story sequences the installer binds.
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/Deps.h"
#include "game/contracts/ILibrary.h"

namespace game::app {

class LevelProvider : public ILibrary {
public:
    using Dependencies = engine::Deps<std::vector<LevelSequence>>;
    explicit LevelProvider(std::shared_ptr<std::vector<LevelSequence>> levelSequences);
    explicit LevelProvider(const std::vector<LevelSequence>& levelSequences);

    const LevelDescription& operator[](const LevelID& id) const override;
    LevelRangeInfo LevelRange(app::Story story) const override;
    LevelID LevelByScene(const engine::Scene& scene) const override;
    LevelID LevelAfter(const LevelID& previous) const override;
    bool IsValid(const LevelID& id) const override;
    bool IsLast(const LevelID& id) const override;

private:
    const LevelSequence* Find(app::Story story) const;
    // Throws the missing-key error for a story without a sequence.
    const LevelSequence& Get(app::Story story) const;

    // In insertion order, which is the order iteration follows.
    std::vector<std::pair<app::Story, LevelSequence>> sequences;
};

}  // namespace game::app
