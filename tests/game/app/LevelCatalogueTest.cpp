/*
 * Checks the level catalogue: a LevelProvider built from one LevelSequence per story, and the
 * LevelID keys used to query it. Each test builds its own provider from the Sequence and Catalogue
 * helpers, so no state passes between tests. A LevelID is a story plus an index, and the provider
 * turns it into a scene's build index, a following level or a validity answer. The tests also fix
 * how each query treats an unknown story: the indexer falls back, IsValid answers false and the
 * range queries throw.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/app/LevelProvider.h"

using namespace game::app;

namespace {

// By default a sequence merges into Tovik 0 and numbers its levels from 0. The build indices
// become the level list in the given order, so {10, 11, 12} makes position 2 stand for scene 12.
LevelSequence Sequence(Story story, std::vector<int> buildIndices, LevelID merge = {Story::TovikStory, 0}, int first = 0) {
    LevelSequence s;
    s.m_story = story;
    s.m_firstLevelIndex = first;
    for (int b : buildIndices) s.m_levels.emplace_back(b);
    s.m_mergeStory = merge.Story();
    s.m_mergeIndex = merge.Index();
    return s;
}

// Girl story (scenes 10, 11, 12) continues into Tovik 1; Tovik (scenes 20, 21) into itself.
LevelProvider Catalogue() {
    return LevelProvider({Sequence(Story::GirlStory, {10, 11, 12}, {Story::TovikStory, 1}),
                          Sequence(Story::TovikStory, {20, 21}, {Story::TovikStory, 0})});
}

TEST(LevelID, NoneDefaultEqualityHashAndOrder) {
    EXPECT_EQ(LevelID::None, LevelID());
    EXPECT_EQ(LevelID::None, LevelID(Story::None, 0));
    EXPECT_FALSE(LevelID(Story::GirlStory, 1) == LevelID(Story::GirlStory, 2));
    EXPECT_FALSE(LevelID(Story::GirlStory, 1) == LevelID(Story::TovikStory, 1));
    // The expected hash multiplies the story's number, 3 here, by 397 and XORs in the index: 1191
    // ^ 5 = 1186.
    EXPECT_EQ(LevelID(Story::ManiacEarlySpaceLate, 5).GetHashCode(), (3 * 397) ^ 5);
    EXPECT_EQ(LevelID(Story::GirlStory, 1).CompareTo(LevelID(Story::GirlStory, 4)), -1);
    EXPECT_EQ(LevelID(Story::GirlStory, 4).CompareTo(LevelID(Story::GirlStory, 1)), 1);
    EXPECT_EQ(LevelID(Story::GirlStory, 4).CompareTo(LevelID(Story::GirlStory, 4)), 0);
    // A CompareTo result of 0 therefore does not imply equality: these two IDs compare as 0 but
    // are unequal, so code that mixes stories must not use it to detect duplicates.
    EXPECT_EQ(LevelID(Story::GirlStory, 0).CompareTo(LevelID(Story::TovikStory, 9)), 0) << "different stories are not ordered";
    std::unordered_set<LevelID> set{LevelID(Story::GirlStory, 1), LevelID(Story::GirlStory, 1)};
    EXPECT_EQ(set.size(), 1u);
}

TEST(LevelProvider, IndexerFallsBackToTheFirstSequenceAndChecksTheIndex) {
    LevelProvider p = Catalogue();
    EXPECT_EQ(p[LevelID(Story::TovikStory, 1)].BuildIndex(), 21);
    EXPECT_EQ(p[LevelID(Story::GirlStory, 2)].BuildIndex(), 12);
    // The fallback keeps the requested index: position 1 of the first sequence {10, 11, 12} gives
    // 11.
    EXPECT_EQ(p[LevelID(Story::ManiacEarlySpaceLate, 1)].BuildIndex(), 11) << "no sequence: the first one answers";
    EXPECT_THROW(p[LevelID(Story::TovikStory, 2)], engine::IndexOutOfRangeException);
    EXPECT_THROW(p[LevelID(Story::TovikStory, -1)], engine::IndexOutOfRangeException);
}

TEST(LevelProvider, LevelAfterIsLastAndIsValid) {
    LevelProvider p = Catalogue();
    // LevelAfter is checked for invalid levels too. Tovik has indices 0 and 1, so Tovik 2 is past
    // the end and gets the merge level, Tovik 0, yet it counts as neither last nor valid.
    struct Case {
        LevelID level;
        LevelID after;
        bool last;
        bool valid;
    } cases[] = {
        {{Story::GirlStory, 0}, {Story::GirlStory, 1}, false, true},
        {{Story::GirlStory, 2}, {Story::TovikStory, 1}, true, true},   // merge level of another story
        {{Story::TovikStory, 1}, {Story::TovikStory, 0}, true, true},
        {{Story::TovikStory, 2}, {Story::TovikStory, 0}, false, false},
        {{Story::TovikStory, -1}, {Story::TovikStory, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.ToString());
        EXPECT_EQ(p.LevelAfter(c.level), c.after);
        EXPECT_EQ(p.IsLast(c.level), c.last);
        EXPECT_EQ(p.IsValid(c.level), c.valid);
    }
    // A story without a sequence: the range operations fail, IsValid says no.
    EXPECT_FALSE(p.IsValid(LevelID(Story::None, 0)));
    EXPECT_THROW(p.LevelAfter(LevelID(Story::None, 0)), engine::KeyNotFoundException);
    EXPECT_THROW(p.IsLast(LevelID(Story::ManiacEarlySpaceEarly, 0)), engine::KeyNotFoundException);
    EXPECT_THROW(p.LevelRange(Story::ManiacEarlySpaceEarly), engine::KeyNotFoundException);
}

TEST(LevelProvider, RangesHonourTheFirstLevelIndex) {
    // Three levels numbered from 2 cover indices 2, 3 and 4, with End() at 5 being exclusive.
    // Validity, last and next use these numbers, while the indexer takes list positions 0 to 2.
    LevelProvider p({Sequence(Story::GirlStory, {1, 2, 3}, {Story::GirlStory, 0}, 2)});
    auto range = p.LevelRange(Story::GirlStory);
    EXPECT_EQ(range.start, 2);
    EXPECT_EQ(range.End(), 5);
    EXPECT_FALSE(p.IsValid(LevelID(Story::GirlStory, 1)));
    EXPECT_TRUE(p.IsValid(LevelID(Story::GirlStory, 4)));
    EXPECT_TRUE(p.IsLast(LevelID(Story::GirlStory, 4)));
    EXPECT_EQ(p.LevelAfter(LevelID(Story::GirlStory, 3)), LevelID(Story::GirlStory, 4));
    EXPECT_EQ(p[LevelID(Story::GirlStory, 0)].BuildIndex(), 1) << "the indexer uses raw list positions";
}

TEST(LevelProvider, LevelBySceneSearchesInOrderAndDefaultsToTovikZero) {
    LevelProvider p({Sequence(Story::GirlStory, {7, 3}), Sequence(Story::TovikStory, {3, 9})});
    // The lookup matches on the scene's build index, so that is the one value each fake varies.
    struct FakeScene : engine::Scene {
        explicit FakeScene(int index) : engine::Scene(nullptr, 1, "s", index, "") {}
    };
    EXPECT_EQ(p.LevelByScene(FakeScene(3)), LevelID(Story::GirlStory, 1)) << "first match in map order";
    EXPECT_EQ(p.LevelByScene(FakeScene(9)), LevelID(Story::TovikStory, 1));
    // An unknown scene gives the same answer as a real match on Tovik's first level, so callers
    // cannot tell the two apart from the result.
    EXPECT_EQ(p.LevelByScene(FakeScene(42)), LevelID(Story::TovikStory, 0));
}

TEST(LevelProvider, DuplicateStoriesFailConstruction) {
    EXPECT_THROW(LevelProvider({Sequence(Story::GirlStory, {1}), Sequence(Story::GirlStory, {2})}), engine::ArgumentException);
}

}  // namespace
