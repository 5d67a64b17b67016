#pragma once
// --import FILE: makes the player's drawing a page of the album before the
// game starts, and says on the command line what became of it.
#include "shell/ShellOptions.h"

namespace shell {

class ImportCommand {
public:
    // 0 when the drawing is in the album (imported now or before), 1 with the
    // reason printed when it cannot become a page; the data folder is then unchanged.
    static int Run(const ShellOptions& options);
};

}  // namespace shell
