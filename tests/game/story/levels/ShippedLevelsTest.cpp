// The shipped story levels, walked the way a player can go through them: every
// option of every choice leads somewhere that goes on (good and special ones
// back to the story after their choice, bad ones to a game over a revive can
// rewind from), the story ends in a win with a dance, and each level hides its
// three stars. Generated content breaks quietly; these catch it by file name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/story/levels/Checkpoint.h"
#include "game/story/levels/ChoiceMarker.h"
#include "game/story/levels/GameOverMarker.h"
#include "game/story/levels/JumpMarker.h"
#include "game/story/levels/WinDance.h"
#include "game/story/levels/WinMarker.h"

using namespace game::story;
using engine::Marker;
using engine::TimelineAsset;
using game::app::OutcomeType;

namespace {

// Levels whose choices are markers on a timeline. The test that walks them needs a LevelPlayer
// component with an m_timelines list, so a level built any other way does not belong here.
const char* const TimelineLevels[] = {"late_space_early_1", "late_space_early_2", "late_space_early_3",
                                      "early_space_late_1", "early_space_late_2", "early_space_late_3"};
// The star check reads scene objects and no timelines, so it covers the tovik levels too.
const char* const AllLevels[] = {"late_space_early_1", "late_space_early_2", "late_space_early_3", "early_space_late_1",
                                 "early_space_late_2", "early_space_late_3", "tovik_1", "tovik_2", "tovik_3"};

// A file that can't be opened reads as empty input, which the parser rejects with an exception, so
// a missing level fails its test instead of passing as an empty scene.
nlohmann::json ReadScene(const std::string& name) {
    std::ifstream in(engine::Content::Root() / "scenes" / "levels" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// An absent member reads as one shared empty array, so callers can loop over components or
// children without testing for them. The result is a reference into the object passed in and lives
// only as long as that object.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = object.find(name);
    return it == object.end() ? none : *it;
}

// The first component of that type anywhere in the scene's objects.
const nlohmann::json* FindComponent(const nlohmann::json& objects, const std::string& type) {
    // Depth first: an object's own components come before its children, and its whole subtree
    // before the next sibling. The pointer returned points into the caller's JSON.
    for (const auto& object : objects) {
        for (const auto& component : Member(object, "components"))
            if (component.value("type", "") == type) return &component;
        if (const auto* found = FindComponent(Member(object, "children"), type)) return found;
    }
    return nullptr;
}

// A star without m_number is recorded as 0, so it spoils the comparison with 1, 2, 3 instead of
// going unnoticed.
void CollectStarNumbers(const nlohmann::json& objects, std::vector<int>& numbers) {
    for (const auto& object : objects) {
        for (const auto& component : Member(object, "components"))
            if (component.value("type", "") == "StarComponent") numbers.push_back(component["fields"].value("m_number", 0));
        CollectStarNumbers(Member(object, "children"), numbers);
    }
}

// Returns the markers of one type sorted by time, so callers can treat index order as play order.
// A timeline without a marker track gives an empty list. The pointers are borrowed, so the asset
// has to be kept alive while they are used.
template <typename T>
std::vector<const T*> MarkersOf(const TimelineAsset& timeline) {
    std::vector<const T*> found;
    if (const auto* track = timeline.MarkerTrack())
        for (const auto& marker : track->Markers())
            if (const auto* typed = dynamic_cast<const T*>(marker.get())) found.push_back(typed);
    std::sort(found.begin(), found.end(), [](const T* a, const T* b) { return a->Time() < b->Time(); });
    return found;
}

bool HasOutcome(const std::vector<Option>& options, OutcomeType type) {
    return std::any_of(options.begin(), options.end(), [&](const Option& o) { return o.Type() == type; });
}

TEST(ShippedLevels, EveryOptionOfEveryTimelineLevelLeadsOnAndTheStoryEndsInAWin) {
    for (const std::string name : TimelineLevels) {
        SCOPED_TRACE(name);
        // Kept in a local because player points into it.
        const nlohmann::json scene = ReadScene(name);
        const auto* player = FindComponent(scene["objects"], "LevelPlayer");
        ASSERT_NE(player, nullptr);
        // The first timeline is the story itself. The at() calls throw on a missing member or an
        // empty list, so a malformed scene fails right here.
        const auto main = TimelineAsset::LoadKey(player->at("fields").at("m_timelines").at(0).get<std::string>());
        const auto choices = MarkersOf<ChoiceMarker>(*main);
        const auto checkpoints = MarkersOf<Checkpoint>(*main);
        const auto wins = MarkersOf<WinMarker>(*main);
        // These two are ASSERTs because back() and wins[0] below need elements. A failed ASSERT
        // leaves the whole test, so later levels in the list are then not checked.
        ASSERT_GE(choices.size(), 2u) << "several choices";
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_GT(wins[0]->Time(), choices.back()->Time());
        const auto dance = WinDance::Load(wins[0]->Dance().key);
        EXPECT_FALSE(dance->Animations().empty());

        bool anySpecial = false;
        for (size_t c = 0; c < choices.size(); ++c) {
            SCOPED_TRACE("choice " + std::to_string(c + 1));
            const double at = choices[c]->Time();
            // With choices at 10 and 20 and the win at 30, the first choice gets previous 0 and
            // next 20, the second previous 10 and next 30. The win stands in as the next stop
            // after the last choice.
            const double previous = c == 0 ? 0.0 : choices[c - 1]->Time();
            const double next = c + 1 < choices.size() ? choices[c + 1]->Time() : wins[0]->Time();
            EXPECT_TRUE(std::any_of(checkpoints.begin(), checkpoints.end(),
                                    [&](const Checkpoint* p) { return p->Time() > previous && p->Time() < at; }))
                << "a revive comes back to just before this choice";
            const auto& options = choices[c]->Options();
            EXPECT_TRUE(HasOutcome(options, OutcomeType::Good));
            EXPECT_TRUE(HasOutcome(options, OutcomeType::Bad));
            // Gathered over the whole level: a single choice may lack a special option as long as
            // another has one.
            anySpecial = anySpecial || HasOutcome(options, OutcomeType::Special) || HasOutcome(options, OutcomeType::OneTimeSpecial);
            for (const Option& option : options) {
                ASSERT_TRUE(option.GetJump().CanJump()) << "every option has its own scene";
                const auto branch = option.GetJump().Timeline();
                const auto jumps = MarkersOf<JumpMarker>(*branch);
                const auto gameOvers = MarkersOf<GameOverMarker>(*branch);
                SCOPED_TRACE(branch->Name());
                if (option.Type() == OutcomeType::Bad) {
                    // A bad branch must end in exactly one game over and hold no jump, or the
                    // player could slip back into the story after failing.
                    ASSERT_EQ(gameOvers.size(), 1u);
                    EXPECT_TRUE(jumps.empty());
                    EXPECT_LT(option.RevealDelay(), gameOvers[0]->Time()) << "the outcome shows before the game over";
                } else {
                    ASSERT_EQ(jumps.size(), 1u);
                    EXPECT_TRUE(gameOvers.empty());
                    ASSERT_TRUE(jumps[0]->CanJump());
                    // Compares names, not pointers, so it holds whether or not both loads give the
                    // same object.
                    EXPECT_EQ(jumps[0]->Timeline()->Name(), main->Name()) << "back to the story";
                    // With this choice at 10 and the next at 20, landing at 12 passes, while 10 or
                    // 20 fails because both comparisons are strict.
                    const double landing = jumps[0]->GetTime();
                    EXPECT_GT(landing, at) << "does not ask the same choice again";
                    EXPECT_LT(landing, next) << "does not skip the next choice";
                    EXPECT_LT(option.RevealDelay(), jumps[0]->Time()) << "the outcome shows before the story goes on";
                }
            }
        }
        EXPECT_TRUE(anySpecial) << "a rewarded special option";
        // Stricter than the check above: a OneTimeSpecial option satisfies both, a plain Special
        // one only the first.
        EXPECT_TRUE(std::any_of(choices.begin(), choices.end(),
                                [](const ChoiceMarker* m) { return HasOutcome(m->Options(), OutcomeType::OneTimeSpecial); }))
            << "an option bought once";
    }
}

TEST(ShippedLevels, EveryLevelHidesStarsOneTwoAndThree) {
    for (const std::string name : AllLevels) {
        SCOPED_TRACE(name);
        std::vector<int> numbers;
        CollectStarNumbers(ReadScene(name)["objects"], numbers);
        std::sort(numbers.begin(), numbers.end());
        // Sorted first because stars are gathered in scene order. Exact equality also catches
        // duplicates and extras: 1, 1, 3 fails, and so does 1, 2, 3, 3.
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    }
}

}  // namespace
