/*
 * Drives the small character components through a real world, with fake settings and a fake level
 * state in its container. Each test wires components by hand, advances time in fixed 0.05 s frames
 * and then reads the resulting skeleton, preferences, music channel or haptic counts. Objects
 * whose components act on activation are built inactive and switched on once their fields are set.
 * Skin choices travel from selector to applier to storage and end up in preferences, while music
 * changes pass through a fade before the engine's channel gets the new clip.
 */
#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedDataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/presentation/characters/ApplyFilteredSkin.h"
#include "game/story/presentation/characters/ApplySkin.h"
#include "game/story/presentation/characters/CombinedSkinStorage.h"
#include "game/story/presentation/characters/MusicLibrary.h"
#include "game/story/presentation/characters/MusicPlayer.h"
#include "game/story/presentation/characters/SimpleSkinStorage.h"
#include "game/story/presentation/characters/SkeletonEventCallbacks.h"
#include "game/story/presentation/characters/SkeletonFreezeAnimation.h"
#include "game/story/presentation/characters/SkinSelector.h"
#include "game/story/presentation/characters/SpeechBubbleAnimation.h"
#include "game/story/presentation/characters/StoryDependant.h"
#include "game/story/presentation/characters/Vibrator.h"
#include "support/FakeLevelState.h"

using namespace engine;
using namespace engine::skeleton;
using namespace game::story;

namespace {

// Frame length in seconds. The world is created with it and Frames divides by it, so the two must
// stay the same for test times to be true.
constexpr double Dt = 0.05;

// Keeps both settings in memory. A music change notifies subscribers, while a vibration change is
// just stored, so code under test has to read that flag when it needs it.
struct FakeSettings : game::progress::IUserSettings {
    bool vibro = true, music = true;
    Event<> changed;
    bool VibroEnabled() const override { return vibro; }
    void SetVibroEnabled(bool value) override { vibro = value; }
    bool MusicEnabled() const override { return music; }
    void SetMusicEnabled(bool value) override {
        music = value;
        // Raised after the value is stored, so a handler that asks MusicEnabled sees the new
        // setting.
        changed();
    }
    EventToken SubscribeMusicChanged(std::function<void()> handler) override { return changed.Subscribe(std::move(handler)); }
    void UnsubscribeMusicChanged(EventToken token) override { changed.Unsubscribe(token); }
};

// A world with the two services the helpers inject, on a fresh data folder.
class CharacterHelpersTest : public ::testing::Test {
protected:
    // Declared before the world, so it is set up first and destroyed last; preferences written by
    // components stay inside this folder for the world's whole life.
    ScopedDataFolder data;
    World world{World::Options{Dt}};
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<testing_support::FakeLevelState> state = std::make_shared<testing_support::FakeLevelState>();

    void SetUp() override {
        // Bound before a test creates its components, so injection can find both services.
        world.GetContainer().BindInstance<game::progress::IUserSettings>(settings);
        world.GetContainer().BindInstance<game::app::ILevelState>(state);
    }
    // Makes a character whose skeleton component becomes active with its data key already set. It
    // leaves "idle" looping on track 0, which is the track the freeze test reads.
    SkeletonAnimation* Character(const std::string& name, Vector3 at) {
        GameObject* go = world.CreateGameObject(name);
        go->SetActive(false);
        auto* skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->m_skeletonData = "skeletons/tovik/skeleton.json";
        go->GetTransform()->SetPosition(at);
        go->SetActive(true);
        skeleton->GetAnimationState()->SetAnimation(0, "idle", true);
        return skeleton;
    }
    void Frames(double seconds) {
        // The added half rounds to the nearest frame: 1.2 / 0.05 can come out just under 24 in
        // floating point, and plain truncation would then run 23 frames.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5); ++i) world.Tick();
    }
};

// --- speech bubble -----------------------------------------------------------------

struct Bubble {
    GameObject* root;
    // The part that is shown and hidden. The root stays active, so the animation component on it
    // can go on timing the bubble while this child is off.
    GameObject* visual;
    SpeechBubbleAnimation* animation;
};

// Wires a closed bubble to the given thinker. The animation and the bone follower sit on the root,
// and the bubble skeleton and icon sit on the hidden child, so moving the root carries the picture
// along.
Bubble MakeBubble(World& world, SkeletonRenderer* thinker) {
    GameObject* root = world.CreateGameObject("bubble");
    // Far from where the tests place the character, so a bubble that follows and one that stays
    // put cannot be confused.
    root->GetTransform()->SetPosition(Vector3(-4, -4, 0));
    GameObject* visual = world.CreateGameObject("visual");
    visual->GetTransform()->SetParent(root->GetTransform());
    visual->SetActive(false);
    auto* bubbleSkeleton = visual->AddComponent<SkeletonAnimation>();
    bubbleSkeleton->m_skeletonData = "skeletons/bubble/skeleton.json";
    auto* icon = visual->AddComponent<SpriteRenderer>();
    auto* animation = root->AddComponent<SpeechBubbleAnimation>();
    animation->m_bubble = bubbleSkeleton;
    animation->m_icon = icon;
    animation->m_boneFollower = root->AddComponent<BoneFollower>();
    animation->m_bubbleObjects = {Ref<GameObject>(visual)};
    animation->m_thinker = thinker;
    animation->m_bubbleIcon = "sprites/ui/check.png";
    // Seconds the bubble stays up between opening and closing; the timings in the tests are built
    // on this value.
    animation->m_duration = 1.0f;
    return {root, visual, animation};
}

TEST_F(CharacterHelpersTest, BubbleFollowsTheThinkersHeadWhileItOpensIdlesAndCloses) {
    SkeletonAnimation* tovik = Character("Tovik", Vector3(3, 1, 0));
    Bubble bubble = MakeBubble(world, tovik);
    bubble.animation->ShowBubble();
    EXPECT_TRUE(bubble.visual->ActiveSelf());
    EXPECT_EQ(bubble.visual->GetComponent<SpriteRenderer>()->m_sprite, AssetKey("sprites/ui/check.png"));
    world.Tick();
    // Worked out afresh on each call: the bone's position is relative to the skeleton, so it goes
    // through the character's transform to reach world space, and the same helper still holds
    // after the character moves.
    auto head = [&] {
        Bone* b = tovik->GetSkeleton()->FindBone("bone_Head_Main");
        return tovik->GetTransform()->TransformPoint({b->WorldX(), b->WorldY(), 0});
    };
    EXPECT_NEAR(bubble.root->GetTransform()->Position().x, head().x, 1e-4);
    EXPECT_NEAR(bubble.root->GetTransform()->Position().y, head().y, 1e-4);
    EXPECT_GT(head().y, 2.0f) << "the head is above the character's feet";

    tovik->GetTransform()->SetPosition(Vector3(-2, 1, 0));
    // One frame is enough for the follower to catch up with a jump of five units.
    world.Tick();
    EXPECT_NEAR(bubble.root->GetTransform()->Position().x, head().x, 1e-4) << "and keeps following it";

    const float open = bubble.animation->m_bubble->GetSkeletonData()->FindAnimation("Open")->Duration();
    const float close = bubble.animation->m_bubble->GetSkeletonData()->FindAnimation("Close")->Duration();
    // Half a second past the opening, so halfway through the one-second stay, when "Idle" must be
    // playing.
    Frames(open + 0.5);
    EXPECT_EQ(bubble.animation->m_bubble->GetAnimationState()->GetCurrent(0)->GetAnimation().Name(), "Idle");
    EXPECT_TRUE(bubble.visual->ActiveSelf());
    // The bubble is due to be gone at open + 1.0 + close; this brings the total to open + close +
    // 1.7, which leaves 0.7 s to spare for the changes between animations.
    Frames(1.0 + close + 0.2);
    EXPECT_FALSE(bubble.visual->ActiveSelf()) << "closed after open, the duration and close";
}

TEST_F(CharacterHelpersTest, BubbleOnAThinkerWithoutTheBoneWarnsAndStillShows) {
    SkeletonAnimation* tovik = Character("Tovik", Vector3(3, 1, 0));
    Bubble bubble = MakeBubble(world, tovik);
    ScopedLogCapture log;
    // Icon, duration and bone name passed here take the place of the component's own, and the
    // missing bone must cost the following but not the bubble.
    bubble.animation->ShowBubble(nullptr, "sprites/ui/ring.png", 0.5f, "bone_Tail");
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "[SpeechBubbleAnimation] Bone 'bone_Tail' not found on skeleton 'Tovik'; bubble will not follow the head bone."));
    EXPECT_TRUE(bubble.visual->ActiveSelf());
    Frames(0.5);
    EXPECT_FLOAT_EQ(bubble.root->GetTransform()->Position().x, -4) << "stays at its own position";
    Frames(5);
    EXPECT_FALSE(bubble.visual->ActiveSelf());

    // With no thinker at all the same warning is given, naming the skeleton "null", instead of a
    // crash on the missing pointer.
    bubble.animation->m_thinker = nullptr;
    bubble.animation->ShowBubble();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "on skeleton 'null'"));
}

// --- skins ---------------------------------------------------------------------------

std::string TorsoPath(SkeletonAnimation* skeleton) {
    // Expects the skeleton to have a torso slot. An empty slot gives an empty string, so a missing
    // outfit shows up as a failed comparison.
    Slot* torso = skeleton->GetSkeleton()->FindSlot("torso");
    return torso->Attachment() ? torso->Attachment()->path : "";
}
bool HasHat(SkeletonAnimation* skeleton) { return skeleton->GetSkeleton()->FindSlot("hat")->Attachment() != nullptr; }

TEST_F(CharacterHelpersTest, CombinedSkinIsStoredPerSlotAndRestored) {
    SkeletonAnimation* tovik = Character("Tovik", {});
    GameObject* config = world.CreateGameObject("skins");
    auto* storage = config->AddComponent<CombinedSkinStorage>();
    storage->m_storageKey = "TovikSkin";
    // Two slots, matching the two default names below; the index into those names is also the slot
    // index given to SelectSkin.
    storage->m_combinationSize = 2;
    storage->m_defaultSkins = {"outfit_sunny", "hat_party"};  // an outfit slot and a hat slot
    auto* apply = config->AddComponent<ApplySkin>();
    apply->m_skinStorage = storage;
    apply->m_skeleton = tovik;
    auto* selector = config->AddComponent<SkinSelector>();
    selector->m_applySkin = apply;
    world.Tick();  // ApplySkin's first frame
    EXPECT_EQ(TorsoPath(tovik), "outfit_sunny_torso.png");
    EXPECT_TRUE(HasHat(tovik));

    // One call does the whole chain: the choice is stored under the slot's key and the rebuilt
    // skin is put on the skeleton at once.
    selector->SelectSkin("outfit_berry");
    EXPECT_EQ(Prefs::GetString("TovikSkin1"), "outfit_berry") << "slot index 0 is stored as slot 1";
    EXPECT_EQ(TorsoPath(tovik), "outfit_berry_torso.png");
    // Going to the storage directly changes the stored name and not the character, hence the
    // explicit Apply. The unknown name removes the hat instead of bringing back the default one.
    storage->SelectSkin(1, "no_hat");  // not a skin of the skeleton: the slot is left out
    apply->Apply();
    EXPECT_FALSE(HasHat(tovik));
    EXPECT_EQ(TorsoPath(tovik), "outfit_berry_torso.png");

    // A fresh storage on the same preferences (the next session) restores the choice.
    auto* later = world.CreateGameObject("later")->AddComponent<CombinedSkinStorage>();
    // The key and the number of slots must match the first storage, because together they decide
    // which preference entries are read.
    later->m_storageKey = "TovikSkin";
    later->m_combinationSize = 2;
    later->m_defaultSkins = {"outfit_sunny", "hat_party"};
    // The combination is a new skin put together from the chosen parts, so its name is "default"
    // and not that of either part. Its contents are looked up by slot index and attachment name.
    auto restored = later->GetSkin(*tovik->GetSkeletonData());
    EXPECT_EQ(restored->Name(), "default");
    EXPECT_EQ(restored->GetAttachment(tovik->GetSkeletonData()->FindSlotIndex("torso"), "torso")->path, "outfit_berry_torso.png");

    apply->ApplyDefault();
    EXPECT_EQ(TorsoPath(tovik), "outfit_sunny_torso.png");
    EXPECT_TRUE(HasHat(tovik));
    EXPECT_EQ(Prefs::GetString("TovikSkin1"), "outfit_berry") << "the default look does not forget the choice";
    // Both entries must go, including the "no_hat" stored for the second slot, or the next session
    // would start without the default hat.
    apply->Clear();
    EXPECT_FALSE(Prefs::HasKey("TovikSkin1"));
    EXPECT_FALSE(Prefs::HasKey("TovikSkin2"));
    EXPECT_EQ(TorsoPath(tovik), "outfit_sunny_torso.png");
}

TEST_F(CharacterHelpersTest, SkinNamesTheSkeletonLacks) {
    SkeletonAnimation* tovik = Character("Tovik", {});
    auto* storage = world.CreateGameObject("skins")->AddComponent<CombinedSkinStorage>();
    storage->m_storageKey = "S";
    storage->m_combinationSize = 2;
    storage->m_defaultSkins = {"outfit_sunny", "hat_party"};
    // Imitates a preference left over from an outfit that no longer exists. Slot 1 has nothing
    // stored and so falls back to "hat_party".
    storage->SelectSkin(0, "outfit_gone");
    auto skin = storage->GetSkin(*tovik->GetSkeletonData());
    // The hat's attachments are all that is left, so the counts match; had slot 0 fallen back to
    // "outfit_sunny", there would be more.
    EXPECT_EQ(skin->Count(), tovik->GetSkeletonData()->FindSkin("hat_party")->Count()) << "a stored name that is not there skips its slot";
    storage->m_defaultSkins = {"outfit_sunny", "cape"};
    // Stored names may go stale and are tolerated, but the defaults are part of the game's
    // content, so a wrong one is reported with an exception.
    EXPECT_THROW(storage->GetDefaultSkin(*tovik->GetSkeletonData()), ContentException) << "a default that is not there is a content error";

    auto* simple = world.CreateGameObject("simple")->AddComponent<SimpleSkinStorage>();
    simple->m_skinName = "nothing";
    // An unknown name gives back the skeleton's own default skin, the same object and not a copy.
    EXPECT_EQ(simple->GetSkin(*tovik->GetSkeletonData()), tovik->GetSkeletonData()->DefaultSkin());
    simple->m_skinName = "outfit_berry";
    EXPECT_EQ(simple->GetSkin(*tovik->GetSkeletonData())->Name(), "outfit_berry");
}

TEST_F(CharacterHelpersTest, FilteredSkinDropsTheNamedAttachmentsOnly) {
    SkeletonAnimation* tovik = Character("Tovik", {});
    GameObject* config = world.CreateGameObject("skins");
    auto* storage = config->AddComponent<SimpleSkinStorage>();
    storage->m_skinName = "hat_party";
    auto* apply = config->AddComponent<ApplyFilteredSkin>();
    apply->m_skinStorage = storage;
    apply->m_skeleton = tovik;
    // Leaves the applying to the test, so the first check sees the unfiltered hat.
    apply->m_applyOnStart = false;
    apply->Apply();
    EXPECT_TRUE(HasHat(tovik));
    apply->m_disabledAttachments = {"hat"};
    // The filter is read when the skin is applied, so changing the list has no effect until this
    // second call.
    apply->Apply();
    EXPECT_FALSE(HasHat(tovik));
    // Filtering has to work on a copy, because the skeleton data's skin is what every later lookup
    // by that name returns.
    EXPECT_EQ(tovik->GetSkeletonData()->FindSkin("hat_party")->Count(), 1u) << "the skeleton data's skin is left whole";
}

// --- freeze, story-dependent action ---------------------------------------------------

TEST_F(CharacterHelpersTest, FreezeHoldsTrackZeroAndStoryDependantFiresInItsStoryOnly) {
    SkeletonAnimation* tovik = Character("Tovik", {});
    tovik->GetGameObject()->AddComponent<SkeletonFreezeAnimation>();
    // Gives the freeze a frame to take hold before the time is read; half a second of further
    // frames must not move it.
    world.Tick();
    float held = tovik->GetAnimationState()->GetCurrent(0)->TrackTime();
    Frames(0.5);
    EXPECT_FLOAT_EQ(tovik->GetAnimationState()->GetCurrent(0)->TrackTime(), held);

    int raised = 0;
    // One object for each story, and a single shared counter. A total of 1 means the object for
    // the current story fired and the other stayed silent.
    for (auto story : {game::app::Story::TovikStory, game::app::Story::GirlStory}) {
        GameObject* go = world.CreateGameObject("only");
        go->SetActive(false);
        auto* dependant = go->AddComponent<StoryDependant>();
        dependant->m_story = story;
        dependant->m_action.Subscribe([&] { ++raised; });
        // Activation is what fires the action, so the story and the subscriber have to be in place
        // before it.
        go->SetActive(true);
    }
    EXPECT_EQ(raised, 1);
}

TEST_F(CharacterHelpersTest, EventRelayRaisesOnlyForItsEventName) {
    SkeletonAnimation* tovik = Character("Tovik", {});
    tovik->GetAnimationState()->SetAnimation(0, "walk", true);
    auto* relay = tovik->GetGameObject()->AddComponent<SkeletonEventCallbacks>();
    relay->m_animation = tovik;
    relay->m_eventName = "step";
    int steps = 0;
    relay->m_onEvent.Subscribe([&] { ++steps; });
    Frames(1.2);  // steps at 0.48 and 0.98 s of the walk
    EXPECT_EQ(steps, 2);
    // The name is compared when an event arrives, so a running relay can be pointed at another
    // event without subscribing again.
    relay->m_eventName = "jump";
    Frames(1.0);
    EXPECT_EQ(steps, 2) << "walking has no jumps";
}

// --- music -----------------------------------------------------------------------------

class MusicTest : public CharacterHelpersTest {
protected:
    // The story's player, which handles fades and the choice of clip. The engine class of the same
    // name, reached through Channels, holds the clip that is really playing.
    game::story::MusicPlayer* music = nullptr;
    engine::MusicPlayer& Channels() { return world.System<engine::MusicPlayer>(); }
    // The base set-up runs first so the services are bound. The player is activated after it has
    // its library, and one tick then lets the default clip start.
    void SetUp() override {
        CharacterHelpersTest::SetUp();
        GameObject* go = world.CreateGameObject("music");
        go->SetActive(false);
        auto* library = go->AddComponent<MusicLibrary>();
        library->m_defaultClip = "audio/music_gentle.wav";
        music = go->AddComponent<game::story::MusicPlayer>();
        music->m_library = library;
        go->SetActive(true);
        world.Tick();
    }
    std::string Playing() { return Channels().CurrentClip() ? Channels().CurrentClip()->Name() : ""; }
};

TEST_F(MusicTest, ChangeFadesOutSwitchesAndFadesIn) {
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/music_gentle.wav"));
    const std::string gentle = Playing();
    EXPECT_FALSE(gentle.empty());
    // Half a second out and one second in: the clip switches at 0.5 s and full volume returns at
    // 1.5 s.
    music->ChangeMusic("audio/music_deliberate.wav", 0.5f, 1.0f);
    Frames(0.25);
    // 0.25 s of a 0.5 s fade-out leaves half the volume.
    EXPECT_NEAR(music->Volume(), 0.5f, 1e-3);
    EXPECT_EQ(Playing(), gentle) << "still the old clip while fading out";
    Frames(0.5);  // switched at 0.5 s, 0.25 s into the fade-in
    EXPECT_NE(Playing(), gentle);
    EXPECT_NEAR(music->Volume(), 0.25f, 1e-3);
    // Now 1.75 s in, past the end of the fade-in, so the volume is exactly full and the mix is
    // over.
    Frames(1.0);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_FALSE(music->Mixing());

    const std::string deliberate = Playing();
    music->ChangeMusic("audio/music_deliberate.wav", 0.5f, 0.5f);
    EXPECT_FALSE(music->Mixing()) << "the clip already playing is not restarted";
    // The default clip differs from the one playing, so a fade starts. The current music still
    // names the old clip until the switch.
    music->ChangeMusic({}, 0.5f, 0.5f);
    EXPECT_TRUE(music->Mixing()) << "an empty clip is the default one";
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/music_deliberate.wav"));
}

TEST_F(MusicTest, ASecondChangeFinishesTheFirstAtOnce) {
    music->ChangeMusic("audio/music_deliberate.wav", 1.0f, 1.0f);
    Frames(0.5);
    // Arrives halfway through the first fade-out. The pending clip is switched in and the volume
    // jumps to 1, so the new fade starts from a full, settled state.
    music->ChangeMusic("audio/success.wav", 1.0f, 1.0f);
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/music_deliberate.wav")) << "the first clip was switched in";
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    Frames(0.5);
    EXPECT_NEAR(music->Volume(), 0.5f, 1e-3) << "and then fades to the second";
    // 1.5 s after the second request, beyond its one-second fade-out, so the switch has happened.
    Frames(1.0);
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/success.wav"));
}

TEST_F(MusicTest, LevelLoadsBringTheirMusicOrKeepTheSame) {
    // Resolves to the clip already playing, so loading such a level must not dip the volume.
    state->music = {};  // no music of its own: the default, already playing
    state->loaded();
    EXPECT_FALSE(music->Mixing());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    state->music = "audio/music_deliberate.wav";
    state->loaded();
    Frames(0.1);
    EXPECT_LT(music->Volume(), 1.0f);
    state->loaded();  // the next level loads mid-fade: stopped where it is, nothing switched in
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/music_gentle.wav"));
    // The repeated load starts the change again, and 0.6 s is enough for it to fade out, switch
    // and return to full volume.
    Frames(0.6);
    EXPECT_EQ(music->CurrentMusic(), AssetKey("audio/music_deliberate.wav"));
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(MusicTest, TheMusicSettingMutesWithoutStopping) {
    EXPECT_TRUE(Channels().Enabled());
    // Reaches the channel through the settings event within this call, so no tick is needed. The
    // clip stays loaded at zero volume, ready to be heard again.
    settings->SetMusicEnabled(false);
    EXPECT_FALSE(Channels().Enabled());
    EXPECT_FLOAT_EQ(Channels().EffectiveVolume(), 0.0f);
    EXPECT_FALSE(Playing().empty());
    settings->SetMusicEnabled(true);
    EXPECT_TRUE(Channels().Enabled());
}

// --- vibration -----------------------------------------------------------------------

TEST_F(CharacterHelpersTest, VibratorPulsesOnlyWhileTheSettingIsOn) {
    GameObject* go = world.CreateGameObject("vibration");
    // Each pulse checks the player's setting when it is asked for, so switching it off stops the
    // light and the medium kind alike.
    auto* vibrator = go->AddComponent<Vibrator>();
    Haptics& haptics = world.System<Haptics>();
    vibrator->VibrateLight();
    vibrator->VibrateMedium();
    EXPECT_EQ(haptics.LightCount(), 1);
    EXPECT_EQ(haptics.MediumCount(), 1);
    vibrator->SetEnabled(false);
    EXPECT_FALSE(settings->vibro) << "Enabled writes the player's setting";
    vibrator->VibrateLight();
    vibrator->VibrateMedium();
    EXPECT_EQ(haptics.LightCount(), 1);
    EXPECT_EQ(haptics.MediumCount(), 1);

    // Switched off through its own SetEnabled, this controller adds no pulse either, so the shared
    // light count stays at 1.
    auto* plain = world.CreateGameObject("plain")->AddComponent<HapticVibrationController>();
    plain->SetEnabled(false);
    plain->VibrateLight();
    EXPECT_EQ(haptics.LightCount(), 1);
    EXPECT_TRUE(vibrator->GetGameObject() && !settings->vibro);
}

}  // namespace

