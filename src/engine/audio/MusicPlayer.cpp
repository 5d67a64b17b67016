/*
 * Plays looping music from two decks, each pairing a clip and its voice with a gain that moves
 * towards a target. CrossFade moves the old clip from current_ to fading_ and Start fills current_
 * with the new one; OnFrame then steps both gains and stops the clip that has faded out. The mixer
 * is given gain times volume_, or 0 while disabled, so fades run on unheard.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

MusicPlayer::MusicPlayer(World& world) : world_(world), audio_(world.System<Audio>()) {
    world_.RunInPhase(FramePhase::Tweens, this);
}

MusicPlayer::~MusicPlayer() {
    world_.RemoveFromPhases(this);
    audio_.Stop(current_.voice);
    audio_.Stop(fading_.voice);
}

float MusicPlayer::Heard(const Deck& deck) const { return enabled_ && deck.clip ? deck.gain * volume_ : 0.0f; }

void MusicPlayer::Apply(Deck& deck) { audio_.SetVolume(deck.voice, Heard(deck)); }

int MusicPlayer::FreeChannel() const {
    // The two music channels take turns: the fading clip holds the other one.
    return fading_.voice.channel == 0 || current_.voice.channel == 0 ? 1 : 0;
}

void MusicPlayer::Start(Deck& deck, std::shared_ptr<const AudioClip> clip, double fadeIn) {
    deck = Deck{};
    deck.clip = std::move(clip);
    if (!deck.clip) return;
    // Set before Audio::Play, so that a clip fading in begins silent instead of at full volume.
    deck.gain = fadeIn > 0 ? 0.0f : 1.0f;
    deck.voice = audio_.Play(deck.clip, true, Heard(deck), FreeChannel());
    FadeTo(deck, 1.0f, fadeIn);
}

void MusicPlayer::FadeTo(Deck& deck, float target, double seconds) {
    deck.target = target;
    if (seconds <= 0) {
        deck.gain = target;
        deck.rate = 0;
    } else {
        // The distance left sets the rate, so a half-finished fade still takes the full time: from
        // 0.5 to 0 over 2 seconds gives 0.25 per second.
        deck.rate = float(std::abs(target - deck.gain) / seconds);
    }
    Apply(deck);
}

void MusicPlayer::Play(std::shared_ptr<const AudioClip> clip, double fadeIn) {
    // IsPlaying lets the same clip start again once its voice has ended.
    if (clip && clip == current_.clip && IsPlaying()) return;
    audio_.Stop(fading_.voice);
    fading_ = Deck{};
    audio_.Stop(current_.voice);
    current_ = Deck{};
    Start(current_, std::move(clip), fadeIn);
}

void MusicPlayer::CrossFade(std::shared_ptr<const AudioClip> clip, double seconds) {
    if (clip && clip == current_.clip) return FadeTo(current_, 1.0f, seconds);
    // A third clip arriving mid-fade cuts the one already on its way out.
    audio_.Stop(fading_.voice);
    fading_ = std::move(current_);
    // Moving out of a Deck leaves its voice and gain behind, so both decks would otherwise refer
    // to the same voice.
    current_ = Deck{};
    FadeTo(fading_, 0.0f, seconds);
    // True for a zero-length fade or when nothing was playing; the deck is emptied before Start
    // picks a channel.
    if (fading_.gain <= 0.0f) {
        audio_.Stop(fading_.voice);
        fading_ = Deck{};
    }
    Start(current_, std::move(clip), seconds);
}

void MusicPlayer::Stop(double fadeOut) {
    if (fadeOut <= 0) {
        audio_.Stop(current_.voice);
        audio_.Stop(fading_.voice);
        current_ = Deck{};
        fading_ = Deck{};
        return;
    }
    // current_ becomes empty at once, so IsPlaying is false while the old clip is still fading
    // out.
    CrossFade(nullptr, fadeOut);
}

void MusicPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Apply(current_);
    Apply(fading_);
}

void MusicPlayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Apply(current_);
    Apply(fading_);
}

bool MusicPlayer::IsPlaying() const { return current_.clip && audio_.IsPlaying(current_.voice); }

void MusicPlayer::OnFrame(FramePhase) {
    const float dt = float(world_.GetTimeState().unscaledDeltaTime);
    for (Deck* deck : {&current_, &fading_}) {
        if (!deck->clip || deck->gain == deck->target) continue;
        const float step = deck->rate * dt;
        // min and max stop exactly on the target: from 0.95 with a step of 0.1 the gain becomes
        // 1.0, not 1.05, and the equality test above then skips the deck.
        deck->gain = deck->gain < deck->target ? std::min(deck->target, deck->gain + step) : std::max(deck->target, deck->gain - step);
        Apply(*deck);
    }
    if (fading_.clip && fading_.gain <= 0.0f) {
        audio_.Stop(fading_.voice);
        fading_ = Deck{};
    }
}

}  // namespace engine
