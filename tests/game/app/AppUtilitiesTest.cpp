/*
 * Tests small helpers of the application: random picks and shuffles, waits that end on a callback,
 * and the game speed. The random checks run a second generator with the same seed beside the
 * engine's, so both must make the same draws in the same order. The wait checks step a routine
 * frame by frame and read how far it has come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/app/ApplicationManager.h"
#include "game/app/ArrayUtils.h"
#include "game/app/CoroutineUtils.h"

using namespace game::app;

namespace {

TEST(ArrayUtils, RandomNeedsElementsAndShuffleKeepsThem) {
    engine::World world;
    EXPECT_THROW(ArrayUtils::Random(std::vector<int>{}), engine::IndexOutOfRangeException);
    std::vector<int> empty;
    // Unlike a random pick, shuffling an empty list is allowed and must not throw.
    ArrayUtils::Shuffle(empty);

    // A one-element shuffle leaves it alone but still draws one number.
    engine::Random::InitState(7);
    std::vector<int> one{42};
    ArrayUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    engine::RandomGenerator reference(7);
    // This range can only give 0, but the draw still advances the generator; without it the next
    // two numbers would come from different positions.
    reference.Range(0, 1);
    EXPECT_EQ(engine::Random::Range(0, 1000000), reference.Range(0, 1000000));

    // The draws follow the engine's generator: Shuffle swaps each i, ascending, with an
    // index drawn from [i, length); Random picks an index drawn from [0, length).
    engine::Random::InitState(11);
    engine::RandomGenerator draws(11);
    std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> expected = many;
    // The last step draws from [9, 10), which can only be 9, yet it counts as a draw, so ten are
    // used.
    for (int i = 0; i < 10; ++i) std::swap(expected[size_t(i)], expected[size_t(draws.Range(i, 10))]);
    ArrayUtils::Shuffle(many);
    EXPECT_EQ(many, expected);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Both generators stand ten draws in, so the picks can be compared without seeding again.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ArrayUtils::Random(many), many[size_t(draws.Range(0, 10))]);
}

class Waiter : public engine::Component {
public:
    int stage = 0;
    engine::Routine Run() {
        auto [wait, callback] = CoroutineUtils::WaitForCallback();
        callback();  // fired inside the operation that received it, before any wait
        stage = 1;
        // The callback has already fired, yet the wait still lasts until the next frame: stage is
        // 1 after the start and 2 after one Tick.
        co_await wait;
        stage = 2;
        auto pair = CoroutineUtils::WaitForCallback<bool>();
        // Kept in a member so that the test can fire it from outside while the routine waits.
        pending = pair.callback;
        co_await pair.wait;
        stage = 3;
    }
    std::function<void(bool)> pending;
};

TEST(CoroutineUtils, AWaitEndsOnTheFirstCheckAfterItsCallback) {
    engine::World world;
    auto* waiter = world.CreateGameObject("w")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Run());
    EXPECT_EQ(waiter->stage, 1);
    world.Tick();
    EXPECT_EQ(waiter->stage, 2);
    // A frame without the callback must leave the routine where it is.
    world.Tick();
    EXPECT_EQ(waiter->stage, 2);
    waiter->pending(true);
    waiter->pending(false);  // harmless twice
    world.Tick();
    EXPECT_EQ(waiter->stage, 3);
}

TEST(ApplicationManager, GameSpeedResetsWithEveryRun) {
    {
        engine::World world;
        ApplicationManager::SetGameSpeed(0.5f);
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
        EXPECT_EQ(ApplicationManager::GameSpeed(), 0.5f);
    }
    // The first world is gone by now, and the new one must start at normal speed, not at the 0.5
    // left in the static value.
    engine::World next;
    EXPECT_EQ(ApplicationManager::TimeScale, 1.0f);
}

}  // namespace
