#pragma once
// Sums of wave functions.
#include "game/motion/WaveFunction.h"

namespace game::motion {

class WaveFunctionUtils {
public:
    // The sum of Apply(t) over every function; the value type's zero for none.
    template <typename Range>
    static auto Cumulate(const Range& functions, float t) {
        using T = decltype(std::begin(functions)->Apply(t));
        T sum{};
        for (const auto& f : functions) sum = sum + f.Apply(t);
        return sum;
    }
};

}  // namespace game::motion
