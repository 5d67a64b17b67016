#pragma once
// Seedable random numbers. `RandomGenerator` is a value you can own; `Random`
// is the current World's generator as a static facade. A World starts from
// World::Options::randomSeed (fixed by default, so tests repeat); the players
// seed it from entropy unless `--seed N` fixes it.
#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max] (both inclusive, as floats go).
    float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);

private:
    std::mt19937 engine_;
};

class Random {
public:
    // A seed from the system's entropy source (for a run that should differ from the last).
    static uint32_t EntropySeed();
    static void InitState(uint32_t seed);
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static RandomGenerator& Generator();
};

}  // namespace engine
