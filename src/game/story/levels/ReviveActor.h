#pragma once
// The enumeration is shared with the revive screen's request.
#include "game/contracts/ReviveActor.h"
