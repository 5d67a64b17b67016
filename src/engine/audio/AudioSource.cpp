/*
 * Drives one voice of the world's Audio system from a component's fields. Play stops the old
 * voice, resolves the clip and keeps the returned handle, which Stop, IsPlaying and Update then
 * use. A channel of -1 in that handle means nothing is held.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource")

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("m_clip", &AudioSource::m_clip);
    t.Field("m_volume", &AudioSource::m_volume);
    t.Field("m_loop", &AudioSource::m_loop);
    t.Field("m_mute", &AudioSource::m_mute);
    t.Field("m_playOnAwake", &AudioSource::m_playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

Audio& AudioSource::System() const { return World::Current()->System<Audio>(); }

std::shared_ptr<const AudioClip> AudioSource::Clip() {
    if (explicitClip_) return explicitClip_;
    if (m_clip.Empty()) return nullptr;
    if (loadedClip_ && loadedKey_ == m_clip) return loadedClip_;
    // A key that failed is not tried again while m_clip stays the same, so a missing file is
    // logged once rather than on each call.
    if (failedKey_ == m_clip) return nullptr;
    try {
        loadedClip_ = System().LoadClip(m_clip);
        loadedKey_ = m_clip;
    } catch (const std::exception& e) {
        failedKey_ = m_clip;
        Log::Error("AudioSource", "{}: {}", World::Describe(this), e.what());
        return nullptr;
    }
    return loadedClip_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Compared with the clip in effect, so setting the same one again lets the sound go on.
    // Passing null falls back to m_clip.
    if (clip != Clip()) Stop();
    explicitClip_ = std::move(clip);
}

void AudioSource::Play() {
    Stop();
    auto clip = Clip();
    if (!clip) return;
    voice_ = System().Play(clip, m_loop, Heard());
    appliedVolume_ = Heard();
}

void AudioSource::Stop() {
    if (voice_.channel >= 0) System().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const { return voice_.channel >= 0 && System().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float scale) {
    System().PlayOneShot(clip, Heard() * scale);
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume;
    Update();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    Update();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // The mixer is called only when the heard volume differs from the last one applied; muting
    // counts as volume 0, so the sound keeps running and unmuting restores m_volume.
    if (voice_.channel < 0 || Heard() == appliedVolume_) return;
    System().SetVolume(voice_, Heard());
    appliedVolume_ = Heard();
}

}  // namespace engine
