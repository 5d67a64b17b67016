/*
 * Checks a sine wave between two vectors and the sum of several such waves, by choosing times at
 * which the sine is 0, 1 or -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/motion/WaveFunctionUtils.h"
#include "game/motion/WaveFunctionVector2.h"

using namespace game::motion;
using engine::Vector2;

namespace {

WaveFunctionVector2 Wave(Vector2 min, Vector2 max, float period, float offset) {
    WaveFunctionVector2 w;
    w.m_min = min;
    w.m_max = max;
    w.m_period = period;
    w.m_offset = offset;
    return w;
}

TEST(WaveFunction, OscillatesBetweenMinAndMax) {
    const float halfPi = 1.5707963f;
    // The period is a factor on time, not the length of a cycle: with 2, the sine reaches its
    // maximum at a time of pi/4.
    auto w = Wave({0, 0}, {2, 4}, 2, 0);
    EXPECT_NEAR(w.Apply(0).x, 1, 1e-5f);                 // sin 0: half way
    EXPECT_NEAR(w.Apply(halfPi / 2).y, 4, 1e-4f);        // sin(pi/2): max
    EXPECT_NEAR(w.Apply(3 * halfPi / 2).y, 0, 1e-4f);    // sin(3pi/2): min
}

TEST(WaveFunction, CumulateSumsEveryWave) {
    // Periods and offsets that put both sines at 1 when t = 1.
    std::vector<WaveFunctionVector2> waves{Wave({0, 0}, {2, 0}, 1.5707963f, 0), Wave({0, 0}, {2, 0}, 1, 0.5707963f)};
    Vector2 sum = WaveFunctionUtils::Cumulate(waves, 1.0f);
    // Both waves are at their maximum of 2 in x, hence 4; their y range is empty and adds nothing.
    EXPECT_NEAR(sum.x, 4, 1e-4f);
    EXPECT_NEAR(sum.y, 0, 1e-4f);
    // No waves sum to zero.
    EXPECT_EQ(WaveFunctionUtils::Cumulate(std::vector<WaveFunctionVector2>{}, 1.0f), Vector2(0, 0));
}

}  // namespace
