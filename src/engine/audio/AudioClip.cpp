/*
 * Reads a WAV file into memory and decodes it once to prove it valid and to measure it, keeping
 * the original file bytes rather than the decoded samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

#include "engine/core/Exceptions.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {
    // SDL decodes WAV without an audio device: enough to check and measure.
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length))
        throw ContentException("Cannot load audio clip '" + name_ + "': " + SDL_GetError());
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    frequency_ = spec.freq;
    channels_ = spec.channels;
    // Decoded bytes over frame size over rate: 16-bit stereo has 4 bytes per frame, so 176400
    // bytes at 44100 Hz last 1 second. A zero frame size or rate gives length 0 instead of a
    // division by zero.
    length_ = bytesPerFrame > 0 && spec.freq > 0 ? double(length) / bytesPerFrame / spec.freq : 0.0;
    SDL_FreeWAV(samples);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException("Cannot load audio clip '" + name + "': cannot read " + file.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_shared<AudioClip>(name, std::move(bytes));
}

}  // namespace engine
