#pragma once
// Exact Euclidean distance transform (Felzenszwalb and Huttenlocher): for every
// pixel, the distance to the nearest feature pixel, with everything outside the
// picture counting as feature.
#include <cstdint>
#include <vector>

namespace game::coloring::compiler {

// `feature` holds width * height flags; returns squared distances in pixels.
std::vector<float> SquaredDistanceToFeatures(const std::vector<uint8_t>& feature, int width, int height);

}  // namespace game::coloring::compiler
