#pragma once
// A sound placed on an object: a clip, a volume (a tween may drive it every
// frame), loop, mute, and play on awake. Playing goes through the world's
// Audio system; disabling or destroying the object stops the sound.
#include <memory>

#include "engine/asset/AssetKey.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class AudioSource : public Component {
public:
    // --- scene fields ---------------------------------------------------------
    AssetKey m_clip;  // "audio/tap.wav", or a bare name for content/audio/<name>.wav
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    // ----------------------------------------------------------------------------

    // The clip set in code, else the one m_clip names (loaded on first use);
    // nullptr when none is set or it cannot be loaded (logged).
    std::shared_ptr<const AudioClip> Clip();
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void Play();  // from the start; a sound already playing restarts
    void Stop();
    bool IsPlaying() const;
    // One effect over whatever plays, at this source's volume times `scale`.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float scale = 1.0f);

    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    // The sound playing now (channel -1 when none) and the volume the mixer was given.
    const Audio::Voice& PlayingVoice() const { return voice_; }
    float AppliedVolume() const { return appliedVolume_; }

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // follows m_volume and m_mute written directly (tweens, scene events)

private:
    float Heard() const { return m_mute ? 0.0f : m_volume; }
    Audio& System() const;

    std::shared_ptr<const AudioClip> explicitClip_;
    std::shared_ptr<const AudioClip> loadedClip_;
    AssetKey loadedKey_;
    AssetKey failedKey_;
    Audio::Voice voice_;
    float appliedVolume_ = -1.0f;
};

}  // namespace engine
