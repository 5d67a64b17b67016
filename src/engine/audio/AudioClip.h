#pragma once
// A sound as an asset: the bytes of a WAV file of the content folder
// (content/audio/...), checked and measured when loaded. The mixer's own copy
// is made by the Audio system when a device is open, so clips load (and
// report their length) headless and without any audio device too.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Fails with a ContentException naming `name` when the bytes are no WAV.
    AudioClip(std::string name, std::vector<std::uint8_t> bytes);
    // Reads a file; fails with a ContentException naming it.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, const std::string& name);

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }  // seconds
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    double length_ = 0.0;
    int frequency_ = 0;
    int channels_ = 0;
};

}  // namespace engine
