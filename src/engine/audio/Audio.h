#pragma once
// The sound device and its channels: a World system (`world.System<Audio>()`).
//
// It opens SDL_mixer when made. Headless players select SDL's dummy driver
// (SDL_AUDIODRIVER=dummy), which mixes into nothing; when no device opens at
// all the game runs silently after one warning, and everything here still
// keeps its state (what plays, for how long, at what volume), so game logic
// and tests behave the same with or without sound.
//
// Clips load by key from the content folder ("audio/tap.wav"; a bare name
// means audio/<name>.wav) and are shared while someone holds them: at once
// with LoadClip, or through the asset loader (Assets::LoadAsync<AudioClip>),
// whose AudioClip type this system registers when it is made. One-shot
// effects and AudioSource components play on free channels; the music player
// keeps two channels of its own for cross-fades.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/asset/AssetKey.h"
#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

class World;

class Audio {
public:
    static constexpr int MusicChannels = 2;  // channels 0 and 1, kept for the music player
    static constexpr int ChannelCount = 32;

    explicit Audio(World& world);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // False when silent: no device could be opened.
    bool IsOpen() const { return open_; }

    // Fails with a ContentException naming the key.
    std::shared_ptr<const AudioClip> LoadClip(const AssetKey& key);

    // A sound effect, fire and forget. Returns false when it could not play
    // (silent, no free channel); it is counted either way.
    bool PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);
    int OneShotCount() const { return oneShots_; }

    // A handle of a playing sound: the channel and when it started.
    struct Voice {
        int channel = -1;
        const AudioClip* clip = nullptr;
        double started = 0.0;  // real seconds of the world
        bool loop = false;
    };
    // Plays on `channel` (-1: any free one that is not music). Volume 0..1.
    Voice Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, int channel = -1);
    void SetVolume(const Voice& voice, float volume);
    void Stop(const Voice& voice);
    // Still sounding: the mixer says so, or, silent, a loop or a clip not yet over.
    bool IsPlaying(const Voice& voice) const;

private:
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    bool Owns(const Voice& voice) const;

    World& world_;
    bool open_ = false;
    bool initedSubsystem_ = false;
    int oneShots_ = 0;
    std::unordered_map<std::string, std::weak_ptr<const AudioClip>> clips_;
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Chunk> chunks_;
    // Silent bookkeeping: which voice holds each channel.
    std::map<int, Voice> silentVoices_;
    int nextSilentChannel_ = MusicChannels;
};

}  // namespace engine
