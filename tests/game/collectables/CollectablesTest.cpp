/*
 * Follows a star from tap to storage: a tap goes through the bound collector and its animator, a
 * drop, where the star has one, plays before the fly step, and the collection memory keeps a
 * level's stars as bits in Prefs beside a running total. The fixture swaps the fly step for a
 * recorder that finishes at once, so results can be checked right after the tap. Prefs outlive a
 * restarted world, which the replay tests rely on. The flag helpers, the drop simulation and the
 * flight path are checked on their own, without a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "game/app/LevelState.h"
#include "game/collectables/CollectAnimator.h"
#include "game/collectables/CollectionMemory.h"
#include "game/collectables/Collector.h"
#include "game/collectables/DropAnimation.h"
#include "game/collectables/DropSimulation.h"
#include "game/collectables/FlyAnimation.h"
#include "game/collectables/StarComponent.h"
#include "support/StarsTestBase.h"

using namespace game::collectables;
using game::app::LevelID;
using game::app::Story;
using engine::Prefs;

namespace {

// The cast allows combinations and bits that have no enumerator of their own, such as 5 or 8 | 16.
StarFlags Flags(int bits) { return static_cast<StarFlags>(bits); }

// A world with the level state, the star store and a level's collector whose
// fly step only records the star (and calls back at once).
class CollectablesTest : public testing_support::StarsTestBase, public ::testing::Test {
protected:
    void SetUp() override { Build(true); }

    // Must run before a star is created: a star that wakes in a world without a collector hides
    // itself.
    void Build(bool starsOn) {
        BindStars(starsOn, LevelID(Story::GirlStory, 2));
        auto& c = world->GetContainer();
        memory->Obtained().Subscribe([this](const CollectableID& id) { obtained.push_back(id); });

        engine::GameObject* level = world->CreateGameObject("Level");
        animator = level->AddComponent<CollectAnimator>();
        // Calling done() inside the step keeps the whole collection synchronous, so tests need no
        // frames between Collect() and their checks.
        animator->RegisterFlyAnimation([this](StarComponent& star, std::function<void()> done) {
            flown.push_back(star.m_number);
            done();
        });
        collector = level->AddComponent<Collector>();
        collector->m_animator = animator;
        // The aliasing constructor shares the component's existing reference count and only
        // changes the pointer type; a fresh shared_ptr from the raw pointer would start a second
        // count and delete the collector twice.
        c.BindInstance<ICollector>(std::shared_ptr<ICollector>(collector->shared_from_this(), collector));
    }
    // Stands for quitting and replaying: the recorded lists are emptied, while Prefs keep their
    // contents. Build() then points animator and collector at the new world's objects.
    void Rebuild(bool starsOn = true) {
        Restart();
        obtained.clear();
        flown.clear();
        Build(starsOn);
    }
    StarComponent* MakeStar(int number, StarComponent::Type type = StarComponent::Type::LevelStar, std::string extra = {}) {
        engine::GameObject* object = world->CreateGameObject("Star" + std::to_string(number));
        object->SetActive(false);  // fields first, as a scene file sets them
        auto* star = object->AddComponent<StarComponent>();
        star->m_number = number;
        star->m_type = type;
        star->m_extraID = std::move(extra);
        // Activation is when the star decides whether to hide, so its number and type must be in
        // place by now. The returned star's object may therefore already be inactive again.
        object->SetActive(true);
        return star;
    }

    CollectAnimator* animator = nullptr;
    Collector* collector = nullptr;
    std::vector<CollectableID> obtained;
    std::vector<int> flown;
};

TEST(StarFlagsTest, CountsOnlyTheThreeStarsAndStarZeroIsBit31) {
    // 5 is binary 101, stars 1 and 3; 7 is 111, all three.
    EXPECT_EQ(StarFlagsUtility::Count(Flags(5)), 2);
    EXPECT_EQ(StarFlagsUtility::Count(Flags(7)), 3);
    EXPECT_EQ(StarFlagsUtility::Count(Flags(8 | 16)), 0) << "bits past Star3 are not stars";
    // Star n uses bit n - 1. For star 0 the shift is -1, which modulo 32 becomes 31; for star 33
    // it is 32, which becomes 0, the bit of Star1.
    EXPECT_EQ(static_cast<uint32_t>(StarFlagsUtility::Bit(0)), 0x80000000u);
    EXPECT_EQ(StarFlagsUtility::Bit(33), StarFlags::Star1) << "the shift is taken modulo 32";
}

TEST_F(CollectablesTest, LevelStarsAreStoredOnceAndTheTotalCountsEachOnce) {
    LevelID level(Story::GirlStory, 2);
    memory->Obtain(CollectableID(level, 1));
    memory->Obtain(CollectableID(level, 3));
    // Star 1 gives 1 and star 3 gives 4, together 5.
    EXPECT_EQ(Prefs::GetInt("LevelStarsGirlStory_2"), 5);
    EXPECT_EQ(Prefs::GetInt("TotalLevlStars"), 2);
    EXPECT_EQ(StarFlagsUtility::Count(memory->GetCollectablesOnLevel(level).StarsCollected), 2);

    // A replay collects star 1 again: nothing changes, but it is still heard.
    memory->Obtain(CollectableID(level, 1));
    EXPECT_EQ(Prefs::GetInt("LevelStarsGirlStory_2"), 5);
    EXPECT_EQ(memory->GetCollectablesSummary().StarsCollected, 2);
    // Three calls gave three notifications for two stored stars, so a subscriber must not take a
    // notification as proof of a new star.
    EXPECT_EQ(obtained.size(), 3u);
    EXPECT_TRUE(memory->IsCollected(CollectableID(level, 3)));
    EXPECT_FALSE(memory->IsCollected(CollectableID(level, 2)));

    // Star 0 lives in bit 31.
    memory->Obtain(CollectableID(level, 0));
    // The earlier 5 stays and bit 31 joins it. The stored int is negative by then, hence the cast
    // before comparing.
    EXPECT_EQ(static_cast<uint32_t>(Prefs::GetInt("LevelStarsGirlStory_2")), 0x80000005u);
}

TEST_F(CollectablesTest, ExtraStarsAreHeardButNeverStored) {
    // An ID made from a string belongs to no level, so there is no set of level bits to hold it.
    memory->Obtain(CollectableID(std::string("bonus_moon")));
    ASSERT_EQ(obtained.size(), 1u);
    EXPECT_FALSE(obtained[0].IsOnLevel());
    EXPECT_EQ(obtained[0].ExtraPlacement().value_or(""), "bonus_moon");
    EXPECT_FALSE(memory->IsCollected(obtained[0]));
    EXPECT_EQ(Prefs::GetInt("TotalLevlStars"), 0);
    EXPECT_FALSE(CollectableID(LevelID(Story::TovikStory, 1), 1).ExtraPlacement().has_value());
}

TEST_F(CollectablesTest, DiscardingALevelMakesItsStarsCollectableAndKeepsTheTotal) {
    LevelID level(Story::TovikStory, 4);
    memory->Obtain(CollectableID(level, 2));
    // Only the level's own key goes. The total stays at 1, and collecting the same star again
    // raises it to 2 although the level holds one star.
    memory->DiscardLevel(level);
    EXPECT_FALSE(Prefs::HasKey("LevelStarsTovikStory_4"));
    EXPECT_FALSE(memory->IsCollected(CollectableID(level, 2)));
    memory->Obtain(CollectableID(level, 2));
    EXPECT_EQ(memory->GetCollectablesSummary().StarsCollected, 2) << "the total may exceed the sum over the levels";
}

TEST_F(CollectablesTest, ATappedStarIsCountedOnceAndHiddenWhenTheLevelIsPlayedAgain) {
    StarComponent* star = MakeStar(2);
    ASSERT_TRUE(star->GetGameObject()->ActiveSelf());
    star->Collect();
    star->Collect();  // a second tap on the same star
    EXPECT_EQ(obtained.size(), 1u);
    EXPECT_EQ(flown, std::vector<int>{2});
    // Star 2 is bit 1, so the stored value happens to equal its number.
    EXPECT_EQ(Prefs::GetInt("LevelStarsGirlStory_2"), 2);
    EXPECT_EQ(Prefs::GetInt("TotalLevlStars"), 1);

    Rebuild();  // the game restarts and the level is played again
    StarComponent* again = MakeStar(2);
    StarComponent* other = MakeStar(1);
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf()) << "a collected star is not offered again";
    EXPECT_TRUE(other->GetGameObject()->ActiveSelf());
}

TEST_F(CollectablesTest, WithStarsOffEveryStarIsHiddenButExtraStarsAreNotHiddenForBeingCollected) {
    Rebuild(false);
    EXPECT_FALSE(MakeStar(1)->GetGameObject()->ActiveSelf());
    Rebuild(true);
    StarComponent* extra = MakeStar(0, StarComponent::Type::ExtraStar, "bonus");
    // Nothing about an extra star is stored, so after the rebuild it is offered again, unlike a
    // level star.
    extra->Collect();
    Rebuild(true);
    EXPECT_TRUE(MakeStar(0, StarComponent::Type::ExtraStar, "bonus")->GetGameObject()->ActiveSelf());
}

TEST_F(CollectablesTest, WhereNothingCollectsStarsAStarHidesAndATapDoesNothing) {
    Restart();  // a world without a collector, as a level played in a bare harness
    engine::GameObject* object = world->CreateGameObject("Star1");
    // The object is already active, so the star wakes inside AddComponent and has hidden itself
    // before the next line.
    auto* star = object->AddComponent<StarComponent>();
    EXPECT_FALSE(object->ActiveSelf());
    star->Collect();
    EXPECT_FALSE(Prefs::HasKey("TotalLevlStars"));
}

TEST_F(CollectablesTest, WithoutAFlyStepTheStarIsStoredHiddenAndLogged) {
    // Passing null takes away the recorder set in Build(). The collection must still run to its
    // end, or the star would stay visible and uncounted.
    animator->RegisterFlyAnimation(nullptr);
    int obtainedHooks = 0;
    animator->SideAnimationOnObtain().Subscribe([&](StarComponent&) { ++obtainedHooks; });
    StarComponent* star = MakeStar(3);
    engine::ScopedLogCapture log;
    star->Collect();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[CollectAnimator] no fly animation"));
    EXPECT_FALSE(star->GetGameObject()->ActiveSelf());
    EXPECT_EQ(obtainedHooks, 1) << "the counter still hears of it";
    EXPECT_EQ(Prefs::GetInt("TotalLevlStars"), 1);
}

TEST_F(CollectablesTest, UnknownStarTypeIsOutOfRange) {
    StarComponent* star = MakeStar(1);
    // Changed only after activation, so that the star wakes with a valid type and the exception
    // comes from IdOf() alone.
    star->m_type = static_cast<StarComponent::Type>(7);
    EXPECT_THROW(collector->IdOf(*star), engine::ArgumentOutOfRangeException);
}

TEST(DropSimulationTest, DefaultDropRisesThenLandsThreeTimesOnTheGroundLine) {
    // An upward speed of 1 against 9.8 peaks near 1 / (2 * 9.8) = 0.051, so the bound of 0.04
    // below leaves room for the 0.016 time steps.
    DropSimulation drop({0, 0, 0}, {0, 1, 0}, 9.8f, 0.75f, -2.7f, 3);
    float highest = 0;
    int landings = 0, steps = 0;
    std::optional<engine::Vector3> previous;
    while (auto p = drop.Next(0.016f)) {
        highest = std::max(highest, p->y);
        EXPECT_GE(p->y, -2.7f - 1e-5f);
        // A landing shows up as two samples in a row exactly on the ground line. The exact
        // comparison works because the simulation returns the ground value itself there, not a
        // computed height near it.
        if (previous && p->y == -2.7f && previous->y == -2.7f) ++landings;  // the repeated landing point
        previous = p;
        ASSERT_LT(++steps, 10000);
    }
    EXPECT_GT(highest, 0.04f) << "it hops up first";
    EXPECT_EQ(landings, 3);
    EXPECT_FLOAT_EQ(previous->y, -2.7f) << "the flight starts from the ground line";
    EXPECT_TRUE(drop.Ended());
    EXPECT_FALSE(DropSimulation({0, 0, 0}, {0, 1, 0}, 9.8f, 0.75f, -2.7f, 0).Next(0.016f)) << "no jumps: nothing";
}

TEST_F(CollectablesTest, AStarWithADropFliesWhenTheDropEndsAndASecondTapStartsNothing) {
    engine::GameObject* object = world->CreateGameObject("Dropper");
    // Kept inactive so that both components exist before either wakes.
    object->SetActive(false);
    auto* star = object->AddComponent<StarComponent>();
    auto* drop = object->AddComponent<DropAnimation>();
    object->SetActive(true);
    star->Collect();
    EXPECT_TRUE(drop->HasStarted());
    EXPECT_TRUE(flown.empty()) << "it drops first";
    // While a drop is running, another request is ignored together with its callback; if it ran,
    // this callback would fail the test.
    drop->Animate([] { FAIL() << "a second drop must not run"; });
    world->RunUntil([&] { return !flown.empty(); }, 600);
    EXPECT_EQ(flown.size(), 1u);
    EXPECT_NEAR(object->GetTransform()->Position().y, -2.7f, 1e-4f);
}

TEST_F(CollectablesTest, FlightGoesToTheFirstEmptySlotOfTheLevel) {
    // Two stars are stored before the level starts, so the count of 2 is also the zero-based index
    // of the free slot.
    memory->Obtain(CollectableID(LevelID(Story::GirlStory, 2), 1));
    memory->Obtain(CollectableID(LevelID(Story::GirlStory, 2), 2));
    engine::GameObject* overlay = world->CreateGameObject("Overlay");
    overlay->SetActive(false);
    auto* fly = overlay->AddComponent<FlyAnimation>();
    fly->m_collectAnimator = animator;
    overlay->SetActive(true);
    world->GetContainer().Resolve<game::app::ILevelListener>()->OnLevelStarted();
    EXPECT_EQ(fly->CurrentStarsCollected(), 2) << "the next star fills the third slot";
}

TEST(FlyAnimationTest, PathMovesSidewaysFirstAndDownLate) {
    // At 0.25 the sideways share is the square root, 0.5, and the downward share the square,
    // 0.0625, which gives 50 and 6.25 of 100.
    engine::Vector2 half = FlyAnimation::PathPoint({0, 0}, {100, 100}, 0.25f);
    EXPECT_FLOAT_EQ(half.x, 50.0f);
    EXPECT_FLOAT_EQ(half.y, 6.25f);
    engine::Vector2 end = FlyAnimation::PathPoint({0, 0}, {100, 100}, 1.5f);
    EXPECT_FLOAT_EQ(end.x, 100.0f);
    EXPECT_FLOAT_EQ(end.y, 100.0f) << "capped at the end";
}

}  // namespace
