/*
 * Plays clips on SDL_mixer channels or, with no device open, tracks silent voices by the world's
 * clock. Play gets a decoded chunk from ChunkFor and returns a Voice; SetVolume, Stop and
 * IsPlaying take that Voice back and ask Owns whether the channel still belongs to it. Both caches
 * refer to clips weakly, so neither keeps a clip alive.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/asset/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest step instead of cutting down: with a maximum of 128, 0.7 gives
// 89.6 and becomes 90. Volumes outside 0..1 are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

Audio::Audio(World& world) : world_(world) {
    // Clips load through the asset loader too (Assets::LoadAsync<AudioClip>("audio/tap.wav")).
    auto& loader = world_.System<AssetLoader>();
    if (!loader.IsTypeRegistered<AudioClip>())
        loader.RegisterType<AudioClip>("audio", [](const std::filesystem::path& file) {
            return AudioClip::FromFile(file, file.filename().string());
        });
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("Audio", "No audio ({}): the game runs silently", SDL_GetError());
            return;
        }
        // Remembered so that the destructor shuts the audio subsystem down only if this object
        // started it.
        initedSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("Audio", "No audio device ({}): the game runs silently", Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(ChannelCount);
    // Reserved channels are skipped when Mix_PlayChannel picks a free one for -1, so effects
    // cannot take the music channels; they play only when named explicitly.
    Mix_ReserveChannels(MusicChannels);
}

Audio::~Audio() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Chunks have to be freed while the mixer is still open, hence before Mix_CloseAudio.
        for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
    }
    chunks_.clear();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const AudioClip> Audio::LoadClip(const AssetKey& key) {
    if (key.Empty()) throw ArgumentException("Audio clip key is empty");
    std::string path = key.key;
    // "tap" becomes "audio/tap.wav", while a key holding a slash or a dot is used unchanged. The
    // cache is keyed by the resulting path, so both spellings share one clip.
    if (path.find('/') == std::string::npos && path.find('.') == std::string::npos) path = "audio/" + path + ".wav";
    if (auto it = clips_.find(path); it != clips_.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<const AudioClip> clip = AudioClip::FromFile(Content::Resolve(path), key.key);
    clips_[path] = clip;
    return clip;
}

Mix_Chunk* Audio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!open_ || !clip) return nullptr;
    // Chunks of clips nobody holds any more go, unless a channel still plays them.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        for (int ch = 0; ch < ChannelCount && !playing; ++ch) playing = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (it->second.clip.expired() && !playing) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    // The map is keyed by address, and a new clip may get the address of a dead one; the expired
    // check keeps it from being given the old clip's sound.
    if (auto it = chunks_.find(clip.get()); it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size()));
    // The 1 makes the mixer close rw itself, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("Audio", "Cannot prepare audio clip '{}': {}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = Chunk{clip, chunk};
    return chunk;
}

bool Audio::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    ++oneShots_;
    if (!open_) return false;  // nothing to keep track of for a sound nobody hears
    return Play(clip, false, volume).channel >= 0;
}

Audio::Voice Audio::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume, int channel) {
    // The channel stays -1 for a null clip, a failed decode or no free channel, and that is how
    // callers recognise a sound that did not start.
    Voice voice{-1, clip.get(), world_.GetTimeState().unscaledTime, loop};
    if (!clip) return voice;
    if (!open_) {
        // Silent: hand out channel numbers all the same, so that handles stay distinct.
        if (channel < 0) {
            channel = nextSilentChannel_;
            // Cycles through 2..31: after 31 the next number is 2 again, leaving 0 and 1 to music.
            nextSilentChannel_ = nextSilentChannel_ + 1 >= ChannelCount ? MusicChannels : nextSilentChannel_ + 1;
        }
        voice.channel = channel;
        silentVoices_[channel] = voice;
        return voice;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return voice;
    voice.channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    if (voice.channel < 0) {
        Log::Warning("Audio", "Cannot play '{}': {}", clip->Name(), Mix_GetError());
        return voice;
    }
    Mix_Volume(voice.channel, MixerVolume(volume));
    return voice;
}

// With a device open, a voice is matched by the chunk its channel last played; when silent, by
// clip and start time.
bool Audio::Owns(const Voice& voice) const {
    if (voice.channel < 0 || !voice.clip) return false;
    if (!open_) {
        auto it = silentVoices_.find(voice.channel);
        return it != silentVoices_.end() && it->second.clip == voice.clip && it->second.started == voice.started;
    }
    auto it = chunks_.find(voice.clip);
    return it != chunks_.end() && Mix_GetChunk(voice.channel) == it->second.chunk;
}

void Audio::SetVolume(const Voice& voice, float volume) {
    if (open_ && Owns(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void Audio::Stop(const Voice& voice) {
    if (!Owns(voice)) return;
    if (open_)
        Mix_HaltChannel(voice.channel);
    else
        silentVoices_.erase(voice.channel);
}

bool Audio::IsPlaying(const Voice& voice) const {
    if (!Owns(voice)) return false;
    if (open_) return Mix_Playing(voice.channel) != 0;
    // When silent, a 1.5 second clip started at 10.0 counts as playing until the clock reaches
    // 11.5.
    return voice.loop || world_.GetTimeState().unscaledTime - voice.started < voice.clip->Length();
}

}  // namespace engine
