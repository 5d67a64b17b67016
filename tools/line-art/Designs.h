#pragma once
// The shipped page designs, each a function that builds its scene.
#include "line-art/Scene.h"

#include <string>
#include <vector>

namespace lineart {

struct Design {
    std::string id;
    std::string title;
    Scene (*build)();
};

const std::vector<Design>& AllDesigns();

}  // namespace lineart
