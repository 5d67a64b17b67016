/*
 * Answers questions about levels from one sequence per story, copied in at construction and not
 * changed afterwards. Lookups by story go through Find, but differ in what an unknown story means:
 * operator[] falls back to the first sequence, IsValid says no, and Get, which serves LevelRange,
 * LevelAfter and IsLast, throws.
 */
#include "game/app/LevelProvider.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Scene.h"

namespace game::app {

// A null pointer gives an empty catalogue, in which operator[] throws an index error whatever the
// ID.
LevelProvider::LevelProvider(std::shared_ptr<std::vector<LevelSequence>> levelSequences)
    : LevelProvider(levelSequences ? *levelSequences : std::vector<LevelSequence>{}) {}

LevelProvider::LevelProvider(const std::vector<LevelSequence>& levelSequences) {
    for (const LevelSequence& sequence : levelSequences) {
        // A story may appear once; Find returns the first match, so a second sequence could never
        // be reached.
        if (Find(sequence.Story()))
            throw engine::ArgumentException("An item with the same key has already been added. Key: " +
                                            ToString(sequence.Story()));
        sequences.emplace_back(sequence.Story(), sequence);
    }
}

const LevelSequence* LevelProvider::Find(app::Story story) const {
    for (auto& [key, sequence] : sequences)
        if (key == story) return &sequence;
    return nullptr;
}

const LevelSequence& LevelProvider::Get(app::Story story) const {
    if (const LevelSequence* s = Find(story)) return *s;
    throw engine::KeyNotFoundException("The given key '" + ToString(story) + "' was not present in the dictionary.");
}

const LevelDescription& LevelProvider::operator[](const LevelID& id) const {
    const LevelSequence* sequence = Find(id.Story());
    if (!sequence) {
        if (sequences.empty()) throw engine::IndexOutOfRangeException();
        sequence = &sequences.front().second;
    }
    if (id.Index() < 0 || static_cast<size_t>(id.Index()) >= sequence->Levels().size())
        throw engine::IndexOutOfRangeException();
    return sequence->Levels()[static_cast<size_t>(id.Index())];
}

LevelRangeInfo LevelProvider::LevelRange(app::Story story) const { return Get(story).LevelRange(); }

LevelID LevelProvider::LevelByScene(const engine::Scene& scene) const {
    const int buildIndex = scene.BuildIndex();
    for (auto& [story, sequence] : sequences) {
        const auto& levels = sequence.Levels();
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i].BuildIndex() == buildIndex) return LevelID(story, static_cast<int32_t>(i));
    }
    // The answer for a scene that no sequence lists. Callers get an ID in either case, so this one
    // does not prove that the scene was found.
    return LevelID(Story::TovikStory, 0);
}

LevelID LevelProvider::LevelAfter(const LevelID& previous) const {
    const LevelSequence& sequence = Get(previous.Story());
    // End() is exclusive. If it is 5, index 3 leads to 4, while index 4 would give 5, which is not
    // below End(), so the sequence's MergeLevel follows instead.
    if (previous.Index() + 1 < sequence.LevelRange().End()) return LevelID(previous.Story(), previous.Index() + 1);
    return sequence.MergeLevel();
}

bool LevelProvider::IsValid(const LevelID& id) const {
    const LevelSequence* sequence = Find(id.Story());
    if (!sequence) return false;
    auto range = sequence->LevelRange();
    return range.start <= id.Index() && id.Index() < range.End();
}

bool LevelProvider::IsLast(const LevelID& id) const { return id.Index() == Get(id.Story()).LevelRange().End() - 1; }

}  // namespace game::app
