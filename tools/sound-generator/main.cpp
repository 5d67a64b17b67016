// Writes the game's sound effects and music loops as WAV files (16-bit mono,
// 22050 Hz) into content/audio, by synthesis: no recorded or downloaded
// sound. The output is the same on every run, so the committed files only
// change when this program does.
//
//   sound-generator [--out DIR]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * Rate), 0.0); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Attack, then an exponential decay; zero at the very end so clips never click.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0.0;
    const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double release = std::min(1.0, (length - t) / 0.01);
    return a * std::exp(-t / decay) * release;
}

// A tone with a few soft harmonics, added into `out` from `start` seconds.
void AddTone(Samples& out, double start, double length, double hz, double gain, double attack, double decay,
             std::initializer_list<double> harmonics = {1.0, 0.3, 0.1}) {
    const size_t first = static_cast<size_t>(start * Rate);
    const size_t count = static_cast<size_t>(length * Rate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        int n = 1;
        for (double h : harmonics) v += h * std::sin(2 * Pi * hz * n++ * t);
        out[first + i] += gain * Envelope(t, length, attack, decay) * v;
    }
}

// A pitch sweep from `fromHz` to `toHz` (exponential).
void AddSweep(Samples& out, double start, double length, double fromHz, double toHz, double gain, double decay) {
    const size_t first = static_cast<size_t>(start * Rate);
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * Rate) && first + i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double hz = fromHz * std::pow(toHz / fromHz, t / length);
        phase += 2 * Pi * hz / Rate;
        out[first + i] += gain * Envelope(t, length, 0.004, decay) * std::sin(phase);
    }
}

// Deterministic noise through a moving low-pass whose cut-off rises and falls.
void AddWhoosh(Samples& out, double length, double gain) {
    uint32_t seed = 12345;
    double low = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * Rate) && i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1 << 24) * 2 - 1;
        const double t = double(i) / Rate / length;
        const double shape = std::sin(Pi * t);  // swells and fades
        const double cut = 0.02 + 0.25 * shape;
        low += cut * (noise - low);
        out[i] += gain * shape * shape * low * 3.0;
    }
}

void Normalise(Samples& s, double peak) {
    double max = 0;
    for (double v : s) max = std::max(max, std::abs(v));
    if (max > 0)
        for (double& v : s) v *= peak / max;
}

void WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double v : samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::printf("%s: %.2f s\n", file.string().c_str(), double(samples.size()) / Rate);
}

// --- the effects ---------------------------------------------------------------

Samples Tap() {
    Samples s = Silence(0.06);
    AddTone(s, 0, 0.06, 1760, 1.0, 0.001, 0.012, {1.0, 0.2});
    return s;
}

Samples Pop() {
    Samples s = Silence(0.12);
    AddSweep(s, 0, 0.12, 380, 980, 1.0, 0.035);
    return s;
}

Samples Success() {
    Samples s = Silence(0.9);
    const int notes[] = {72, 76, 79, 84};  // C E G C: a bright rising arpeggio
    for (int i = 0; i < 4; ++i) AddTone(s, 0.09 * i, 0.9 - 0.09 * i, NoteHz(notes[i]), 0.5, 0.005, 0.22);
    return s;
}

Samples Fail() {
    Samples s = Silence(0.7);
    AddTone(s, 0.0, 0.3, NoteHz(67), 0.6, 0.01, 0.15, {1.0, 0.0, 0.3, 0.0, 0.1});   // G, hollow
    AddTone(s, 0.22, 0.48, NoteHz(63), 0.6, 0.01, 0.2, {1.0, 0.0, 0.3, 0.0, 0.1});  // down to E flat
    return s;
}

Samples Star() {
    Samples s = Silence(0.8);
    const int notes[] = {88, 95, 100, 95};  // E B E B, high: a sparkle
    for (int i = 0; i < 4; ++i) AddTone(s, 0.06 * i, 0.8 - 0.06 * i, NoteHz(notes[i]), 0.35, 0.002, 0.12, {1.0, 0.15});
    return s;
}

Samples Whoosh() {
    Samples s = Silence(0.45);
    AddWhoosh(s, 0.45, 1.0);
    return s;
}

// --- the music loops --------------------------------------------------------------

// Chords as MIDI notes, one bar each; the loop is exactly the bars' length and
// every note ends inside it, so it repeats without a seam.
struct Song {
    double bpm;
    std::vector<std::vector<int>> chords;
    std::function<void(Samples&, double barStart, double beat, const std::vector<int>& chord, int bar)> bar;
};

Samples Render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double barLength = beat * 4;
    Samples s = Silence(barLength * double(song.chords.size()));
    for (size_t i = 0; i < song.chords.size(); ++i) song.bar(s, barLength * double(i), beat, song.chords[i], int(i));
    return s;
}

Samples GentleLoop() {
    // Slow and soft: sustained pads with a rocking arpeggio on top.
    Song song{72, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, nullptr};
    song.bar = [](Samples& s, double start, double beat, const std::vector<int>& chord, int) {
        for (int note : chord) AddTone(s, start, beat * 4, NoteHz(note), 0.12, 0.4, 3.0, {1.0, 0.2});
        AddTone(s, start, beat * 4, NoteHz(chord[0] - 12), 0.18, 0.2, 2.0, {1.0, 0.1});
        const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i)
            AddTone(s, start + beat * 0.5 * i, beat * 0.5, NoteHz(chord[size_t(pattern[i])] + 12), 0.16, 0.01, 0.25, {1.0, 0.25, 0.05});
    };
    return Render(song);
}

Samples DeliberateLoop() {
    // Steady and purposeful: a walking bass on the beat and a plucked motif.
    Song song{96, {{62, 65, 69}, {58, 62, 65}, {53, 57, 60}, {60, 64, 67}}, nullptr};
    song.bar = [](Samples& s, double start, double beat, const std::vector<int>& chord, int bar) {
        const int bass[] = {0, 0, 7, 5};
        for (int i = 0; i < 4; ++i)
            AddTone(s, start + beat * i, beat * 0.9, NoteHz(chord[0] - 24 + bass[i]), 0.3, 0.005, 0.3, {1.0, 0.5, 0.25, 0.1});
        const int motif[] = {2, 1, 0, 1, 2, 2};
        const double at[] = {0, 0.75, 1.5, 2, 2.5, 3};
        for (int i = 0; i < 6; ++i)
            AddTone(s, start + beat * at[i], beat * 0.7, NoteHz(chord[size_t(motif[i])] + 12 + (bar == 3 && i == 5 ? 2 : 0)), 0.14, 0.003, 0.15,
                    {1.0, 0.4, 0.2, 0.1});
        for (int note : chord) AddTone(s, start, beat * 4, NoteHz(note), 0.05, 0.3, 2.0, {1.0});
    };
    return Render(song);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "audio";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sound-generator [--out DIR]\n");
            return 2;
        }
    }
    try {
        std::filesystem::create_directories(out);
        struct Sound {
            const char* name;
            Samples (*make)();
            double peak;
        };
        const Sound sounds[] = {{"tap", Tap, 0.6},       {"pop", Pop, 0.7},       {"success", Success, 0.8},
                                {"fail", Fail, 0.7},     {"star", Star, 0.7},     {"whoosh", Whoosh, 0.6},
                                {"music_gentle", GentleLoop, 0.55}, {"music_deliberate", DeliberateLoop, 0.55}};
        for (const Sound& sound : sounds) {
            Samples s = sound.make();
            Normalise(s, sound.peak);
            WriteWav(out / (std::string(sound.name) + ".wav"), s);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
