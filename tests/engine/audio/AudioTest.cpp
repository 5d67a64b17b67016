// Clips, effects, sources and music cross-fades, with the dummy device the
// tests run on, and silently when no device opens at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/asset/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// No audio device at all, for the length of a test.
struct NoAudioDevice {
    // Override priority is needed to win over the SDL_AUDIODRIVER environment variable that the
    // tests run with. The hint is read when audio is opened, so this object must exist before the
    // World.
    NoAudioDevice() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE); }
    // Resetting the hint lets the environment variable count again for the tests that follow.
    ~NoAudioDevice() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST(AudioClipTest, LoadsByKeyOrBareNameAndMeasuresTheLength) {
    World world;
    auto& audio = world.System<Audio>();
    auto tap = audio.LoadClip("audio/tap.wav");
    EXPECT_NEAR(tap->Length(), 0.06, 1e-3);
    EXPECT_EQ(tap->Frequency(), 22050);
    // The bare name finds the same clip as the full key, and the pointer is equal because tap
    // still holds it.
    EXPECT_EQ(audio.LoadClip("tap"), tap);  // one clip while someone holds it
    for (const char* name : {"success", "fail", "star", "pop", "whoosh", "music_gentle", "music_deliberate"})
        EXPECT_GT(audio.LoadClip(name)->Length(), 0.0) << name;
    try {
        audio.LoadClip("audio/nope.wav");
        ADD_FAILURE();
    } catch (const ContentException& e) {
        EXPECT_NE(std::string(e.what()).find("audio/nope.wav"), std::string::npos);
    }
    // Four bytes that form no sound file: the constructor throws, so no half-made clip can exist.
    EXPECT_THROW(AudioClip("bad", {1, 2, 3, 4}), ContentException);
}

TEST(AudioClipTest, LoadsThroughTheAssetLoader) {
    World world;
    world.System<Audio>();
    auto op = Assets::LoadAsync<AudioClip>("audio/pop.wav");
    ASSERT_TRUE(world.RunUntil(
        [&] {
            world.System<AssetLoader>().WaitForWorkers();
            return op->IsDone();
        },
        10));
    ASSERT_TRUE(op->Asset()) << op->Error();
    EXPECT_NEAR(op->Asset()->Length(), 0.12, 1e-3);
}

TEST(AudioTest, TheDummyDeviceOpensAndEffectsPlay) {
    World world;
    auto& audio = world.System<Audio>();
    ASSERT_TRUE(audio.IsOpen()) << "tests run with SDL_AUDIODRIVER=dummy";
    EXPECT_TRUE(audio.PlayOneShot(audio.LoadClip("pop")));
    EXPECT_EQ(audio.OneShotCount(), 1);
}

TEST(AudioTest, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
    // Declared before world, so the hint is in place when the device is opened and is removed only
    // after the world is gone.
    NoAudioDevice none;
    ScopedLogCapture log;
    World world;
    auto& audio = world.System<Audio>();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "runs silently"));

    // Sources keep their state: a clip plays for its length, a loop goes on.
    auto* object = world.CreateGameObject("sfx");
    auto* source = object->AddComponent<AudioSource>();
    source->m_clip = "star";  // 0.8 s
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Half a second is short of the 0.8 s clip and a full second is past it, so the source ends by
    // itself between the two checks, even with no device.
    world.RunFor(0.5);
    EXPECT_TRUE(source->IsPlaying());
    world.RunFor(0.5);
    EXPECT_FALSE(source->IsPlaying());
    source->m_loop = true;
    source->Play();
    // Two seconds is more than two lengths of the clip, so only looping can keep the source
    // playing.
    world.RunFor(2.0);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(audio.PlayOneShot(audio.LoadClip("tap")));
    // The count goes up although PlayOneShot returned false: it counts effects asked for, not
    // effects heard.
    EXPECT_EQ(audio.OneShotCount(), 1);
    // Still the one warning from opening; playing without a device adds no more.
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
}

TEST(AudioSourceTest, VolumeWrittenDirectlyReachesTheMixerEachFrame) {
    World world;
    auto* source = world.CreateGameObject("music")->AddComponent<AudioSource>();
    source->m_clip = "music_gentle";
    source->m_loop = true;
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    const int channel = source->PlayingVoice().channel;
    ASSERT_GE(channel, Audio::MusicChannels);  // sources never take the music player's channels
    // A plain field write tells no one, so the source has to pass the value on in its frame
    // update, hence the Tick.
    source->m_volume = 0.5f;  // as a volume tween writes it
    world.Tick();
    EXPECT_FLOAT_EQ(source->AppliedVolume(), 0.5f);
    // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64. Passing -1 reads the volume without
    // changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    source->SetMute(true);
    // Unlike the field, SetMute reaches the mixer at once, with no frame in between.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
    World world;
    auto* object = world.CreateGameObject("a");
    // Switched off before the component is added, so that the clip and the flag are set by the
    // time the object first becomes active.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->m_clip = "whoosh";
    source->m_playOnAwake = true;
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

// The parameter says whether a device is there. Gains and states must come out the same either
// way.
class MusicPlayerTest : public ::testing::TestWithParam<bool> {};

TEST_P(MusicPlayerTest, CrossFadesOverRealSecondsAndHonoursTheSetting) {
    // Declared before world for the same reason as above: a forced missing device has to outlast
    // the world that uses it.
    std::optional<NoAudioDevice> none;
    if (!GetParam()) none.emplace();
    World world;
    auto& audio = world.System<Audio>();
    auto& music = world.System<MusicPlayer>();
    auto gentle = audio.LoadClip("music_gentle");
    auto deliberate = audio.LoadClip("music_deliberate");
    music.Play(gentle);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.CurrentGain(), 1.0f);

    music.CrossFade(deliberate, 1.0);
    world.GetTimeState().timeScale = 0.0;  // a paused game still fades its music
    world.RunFor(0.5);
    EXPECT_EQ(music.CurrentClip(), deliberate);
    // Halfway through a fade of one second, the new clip has risen to 0.5 as the old one has
    // fallen to 0.5.
    EXPECT_NEAR(music.CurrentGain(), 0.5f, 0.02f);
    EXPECT_NEAR(music.FadingGain(), 0.5f, 0.02f);
    // Brings the total to 1.1 s, past the end of the fade, so both gains have reached their final
    // values.
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(music.CurrentGain(), 1.0f);
    EXPECT_FLOAT_EQ(music.FadingGain(), 0.0f);

    music.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.8f);
    music.SetEnabled(false);
    EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.0f);
    EXPECT_TRUE(music.IsPlaying());  // muted, not stopped: it comes back where it is
    music.SetEnabled(true);
    EXPECT_FLOAT_EQ(music.EffectiveVolume(), 0.8f);

    music.Stop(0.5);
    // Runs past the 0.5 s fade-out, since the clip is let go only once the fade has ended.
    world.RunFor(0.6);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.CurrentClip(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutADevice, MusicPlayerTest, ::testing::Bool());

TEST(MusicPlayerSingleTest, PlayingTheClipAlreadyPlayingDoesNotRestartIt) {
    World world;
    auto& music = world.System<MusicPlayer>();
    auto clip = world.System<Audio>().LoadClip("music_gentle");
    music.Play(clip, 1.0);
    world.RunFor(0.5);
    // Taken in the middle of the one-second fade-in, where a restart would show as a drop in gain.
    const float gain = music.CurrentGain();
    music.Play(clip, 1.0);
    EXPECT_FLOAT_EQ(music.CurrentGain(), gain);
}

TEST(HapticsTest, PulsesAreCountedOnDesktop) {
    World world;
    auto& haptics = world.System<Haptics>();
    // Without haptic hardware the pulses are still counted, which lets a test check that the game
    // asked for them.
    EXPECT_FALSE(haptics.Supported());
    haptics.LightPulse();
    haptics.LightPulse();
    haptics.MediumPulse();
    EXPECT_EQ(haptics.LightCount(), 2);
    EXPECT_EQ(haptics.MediumCount(), 1);
}

}  // namespace
}  // namespace engine
