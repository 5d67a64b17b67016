#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"
#include "engine/core/WorldState.h"
#include "engine/render/Screen.h"
#include "engine/time/WallClock.h"

using namespace engine;

namespace {

struct Counter {
    int value = 0;
};

// What a facade keeps per run belongs to one World and starts fresh in the
// next, whatever order the program's statics were initialised in.
TEST(WorldState, BelongsToTheCurrentWorldAndStartsFreshInTheNext) {
    EXPECT_EQ(CurrentWorldState<Counter>(), nullptr) << "no world, no state";
    EXPECT_THROW(WallClock::Freeze(DateTime::FromCivil(2024, 1, 1, 0, 0, 0)), InvalidOperationException);
    const DateTime frozen = DateTime::FromCivil(2024, 3, 1, 9, 0, 0);
    {
        World world;
        CurrentWorldState<Counter>()->value = 3;
        EXPECT_EQ(CurrentWorldState<Counter>()->value, 3) << "the same instance within a world";
        Screen::SetSize(320, 200);
        WallClock::Freeze(frozen);
        EXPECT_EQ(WallClock::UtcNow(), frozen);
    }
    World next;
    EXPECT_EQ(CurrentWorldState<Counter>()->value, 0);
    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_NE(WallClock::UtcNow(), frozen) << "the next world runs on the system clock";
}

}  // namespace
