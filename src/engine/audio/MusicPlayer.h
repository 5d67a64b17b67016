#pragma once
// Background music with cross-fades: a World system
// (`world.System<MusicPlayer>()`). Music loops on the two channels the Audio
// system keeps for it; a cross-fade fades the playing clip out while the next
// fades in, over real seconds (music goes on while the game is paused).
//
// The game's music setting is honoured with SetEnabled(false): the music
// keeps its place and fades but is not heard until enabled again.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/FramePhase.h"

namespace engine {

class World;

class MusicPlayer : public IFrameSystem {
public:
    explicit MusicPlayer(World& world);
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Starts `clip` looping (fading in over `fadeIn` seconds); the clip
    // already playing is not restarted. Another one playing is cut.
    void Play(std::shared_ptr<const AudioClip> clip, double fadeIn = 0.0);
    // Fades the current clip out and `clip` in over `seconds`. A null clip
    // fades to silence.
    void CrossFade(std::shared_ptr<const AudioClip> clip, double seconds);
    void Stop(double fadeOut = 0.0);

    // Overall music volume 0..1, applied on top of the fades.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    std::shared_ptr<const AudioClip> CurrentClip() const { return current_.clip; }
    bool IsPlaying() const;
    // The fade level of the current clip and of the one fading out (0..1).
    float CurrentGain() const { return current_.gain; }
    float FadingGain() const { return fading_.gain; }
    // What the mixer is told for the current clip: gain x volume, 0 when disabled.
    float EffectiveVolume() const { return Heard(current_); }

    void OnFrame(FramePhase phase) override;

private:
    struct Deck {
        std::shared_ptr<const AudioClip> clip;
        Audio::Voice voice;
        float gain = 0.0f;
        float target = 0.0f;
        float rate = 0.0f;  // gain per second towards target
    };
    float Heard(const Deck& deck) const;
    void Apply(Deck& deck);
    void Start(Deck& deck, std::shared_ptr<const AudioClip> clip, double fadeIn);
    void FadeTo(Deck& deck, float target, double seconds);
    int FreeChannel() const;

    World& world_;
    Audio& audio_;
    Deck current_;
    Deck fading_;
    float volume_ = 1.0f;
    bool enabled_ = true;
};

}  // namespace engine
