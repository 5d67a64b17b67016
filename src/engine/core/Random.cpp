/*
 * Draws floats and integers from a Mersenne Twister, and lets the static facade forward to the
 * current world's generator. Each draw advances the shared state, so one extra draw shifts the
 * results of later ones.
 */
#include "engine/core/Random.h"

#include "engine/base/Exceptions.h"
#include "engine/core/World.h"

namespace engine {

float RandomGenerator::Value() {
    // 24 random bits give every float step in [0, 1] with equal weight.
    return static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits keeps the subtraction from overflowing. For a span of 6 the limit is
    // 4294967292, the largest multiple of 6 within 2^32, so the four highest raw values are drawn
    // again.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

namespace {
RandomGenerator& Global() {
    World* world = World::Current();
    if (!world) throw InvalidOperationException("Random needs a World: it draws from the current world's generator");
    return world->GetRandom();
}
}  // namespace

uint32_t Random::EntropySeed() { return std::random_device{}(); }
void Random::InitState(uint32_t seed) { Global().Seed(seed); }
float Random::Value() { return Global().Value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int max) { return Global().Range(min, max); }
RandomGenerator& Random::Generator() { return Global(); }

}  // namespace engine
