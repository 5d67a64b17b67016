// Seeded random input: replayable, and it only ever taps what a player could.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/script/RandomInput.h"

namespace engine {
namespace {

using Kind = RandomInput::Action::Kind;
// The size passed to each Next call below, in the same pixels as the target rectangles.
const Vector2 Screen{400, 800};

ScriptTarget Target(std::string path, ScreenRect rect, bool interactable) {
    ScriptTarget t;
    t.path = std::move(path);
    t.rect = rect;
    t.interactable = interactable;
    return t;
}

// Two of the four can be tapped: Play has its centre at (200, 140) and Settings at (340, 740).
// OffScreen is interactable, but its centre is at x = 550 on a screen 400 wide.
const std::vector<ScriptTarget> Targets = {
    Target("Canvas/Play", {100, 100, 200, 80}, true),
    Target("Canvas/Title", {0, 0, 400, 60}, false),        // text: not a button
    Target("Canvas/OffScreen", {500, 100, 100, 80}, true),  // centre beyond the right edge
    Target("Canvas/Settings", {300, 700, 80, 80}, true),
};

TEST(RandomInputTest, TheSameSeedGivesTheSameActions) {
    RandomInput a(42, {}), b(42, {}), c(43, {});
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // Each generator draws from its own state, so a and b stay in step however often c is
        // asked.
        const auto x = a.Next(Targets, Screen), y = b.Next(Targets, Screen), z = c.Next(Targets, Screen);
        ASSERT_EQ(x.kind, y.kind);
        ASSERT_EQ(x.target, y.target);
        ASSERT_EQ(x.from.x, y.from.x);
        ASSERT_EQ(x.to.y, y.to.y);
        ASSERT_EQ(x.pauseFrames, y.pauseFrames);
        // Two seeds may agree on single actions by chance, so one difference in 200 rounds is
        // enough.
        differs |= x.kind != z.kind || x.target != z.target || x.from.x != z.from.x;
    }
    EXPECT_TRUE(differs) << "another seed plays another game";
}

TEST(RandomInputTest, TapsOnlyVisibleInteractableTargetsAndPointsOnScreen) {
    RandomInput random(7, {});
    // Indexed by the number behind Kind, which therefore has to stay within 0..3; a new kind needs
    // a bigger array.
    int byKind[4] = {};
    std::set<std::string> tapped;
    for (int i = 0; i < 2000; ++i) {
        const auto action = random.Next(Targets, Screen);
        ++byKind[int(action.kind)];
        if (action.kind == Kind::TapTarget) tapped.insert(action.target);
        // Both points are checked for each kind of action, so they must lie on the screen even
        // when the kind makes no use of them.
        for (Vector2 p : {action.from, action.to}) {
            ASSERT_GE(p.x, 0);
            ASSERT_GE(p.y, 0);
            ASSERT_LT(p.x, Screen.x);
            ASSERT_LT(p.y, Screen.y);
        }
        ASSERT_GE(action.pauseFrames, 2);
        ASSERT_LE(action.pauseFrames, 24);
    }
    // Comparing whole sets proves two things: the title and the off-screen button are never
    // tapped, and both real buttons are reached.
    EXPECT_EQ(tapped, (std::set<std::string>{"Canvas/Play", "Canvas/Settings"}));
    for (int n : byKind) EXPECT_GT(n, 0) << "every kind of action happens";
    // Target taps dominate with the default chances (back 3 %, drag 7 %, points 25 %).
    EXPECT_GT(byKind[int(Kind::TapTarget)], 1000);
}

TEST(RandomInputTest, ChancesDecideTheKindAndNoTargetMeansAPoint) {
    struct Case {
        // The first three values are the chances of back, point and drag, in that order: {0, 0, 1}
        // gives Drag and {0, 1, 0} gives TapPoint. With all three at 0 a target is tapped, or a
        // point if no target qualifies.
        RandomInput::Options options;
        std::vector<ScriptTarget> targets;
        Kind only;
    } cases[] = {
        {{1.0, 0.0, 0.0}, Targets, Kind::Back},
        {{0.0, 0.0, 1.0}, Targets, Kind::Drag},
        {{0.0, 1.0, 0.0}, Targets, Kind::TapPoint},
        {{0.0, 0.0, 0.0}, Targets, Kind::TapTarget},
        {{0.0, 0.0, 0.0}, {Targets[1], Targets[2]}, Kind::TapPoint},  // nothing tappable on screen
    };
    for (const Case& c : cases) {
        RandomInput random(1, c.options);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Next(c.targets, Screen).kind, c.only) << RandomInput::KindName(c.only);
    }
}

// Spared targets are never tapped, yet they count as something to tap.
TEST(RandomInputTest, SparedTargetsAreNeverTapped) {
    struct Case {
        std::vector<std::string> spare;
        std::set<std::string> tapped;  // "": a random point
    } cases[] = {
        {{"/Settings"}, {"Canvas/Play"}},
        {{"Play", "Settings"}, {""}},                         // all spared: points
        {{"Canvas/Pla"}, {"Canvas/Play", "Canvas/Settings"}},  // endings, not parts
    };
    for (const Case& c : cases) {
        // No chance for back, points or drags: each action wants a target, and a point comes up
        // only when sparing leaves none.
        RandomInput::Options options{0.0, 0.0, 0.0};
        options.spare = c.spare;
        RandomInput random(5, options);
        std::set<std::string> tapped;
        for (int i = 0; i < 200; ++i) {
            const auto action = random.Next(Targets, Screen);
            tapped.insert(action.target);
            // Counted before sparing: still 2 in the row that spares both buttons.
            ASSERT_EQ(action.tappable, 2) << "the two buttons on screen";
        }
        EXPECT_EQ(tapped, c.tapped) << c.spare.front();
    }
}

}  // namespace
}  // namespace engine
