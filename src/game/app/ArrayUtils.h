#pragma once
// Random picks and shuffles with the engine's random generator.
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"

namespace game::app {

class ArrayUtils {
public:
    // An element at a uniformly drawn index; an empty array is an index error.
    template <typename T>
    static const T& Random(const std::vector<T>& array) {
        if (array.empty()) throw engine::IndexOutOfRangeException();
        int index = engine::Random::Range(0, static_cast<int>(array.size()));
        return array[static_cast<size_t>(index)];
    }

    // For i ascending: swap element i with one drawn from [i, length), itself included.
    template <typename T>
    static void Shuffle(std::vector<T>& array) {
        for (size_t i = 0; i < array.size(); ++i) {
            int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(array.size()));
            using std::swap;
            swap(array[i], array[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace game::app
