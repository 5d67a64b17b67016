#pragma once
// A drawing that cannot become a page: the message says why, in words for the
// player (the command line prints it, a drop shows it in the game).
#include "engine/base/Exceptions.h"

namespace game::imports {

class ImportException : public engine::Exception {
public:
    using engine::Exception::Exception;
};

}  // namespace game::imports
