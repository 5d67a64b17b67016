#pragma once
// Progress names album pages by the album's own identifier.
#include "game/album/PageID.h"

namespace game::progress {

using album::PageID;

}  // namespace game::progress
