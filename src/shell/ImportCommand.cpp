#include "shell/ImportCommand.h"

#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "engine/prefs/DataFolder.h"
#include "game/album/ImportedPages.h"
#include "game/imports/ImportException.h"
#include "game/imports/PageImporter.h"

namespace shell {

int ImportCommand::Run(const ShellOptions& options) {
    if (!options.importFile) return 0;
    // The same folder the run will use; the world that starts next sets it again.
    if (options.dataDir) engine::DataFolder::Set(*options.dataDir);
    auto pages = std::make_shared<game::album::ImportedPages>(game::album::ImportedPages::DefaultFolder());
    try {
        const auto drawing = game::imports::PageImporter(pages).Import(*options.importFile);
        for (const auto& warning : drawing.warnings) std::cerr << "game: import: note: " << warning << '\n';
        if (drawing.alreadyImported)
            std::cout << fmt::format("\"{}\" is already in the album (page {}).\n", drawing.record.title, drawing.page.ToString());
        else
            std::cout << fmt::format("Imported \"{}\" into the album: page {}, {} regions to color, in {}.\n", drawing.record.title,
                                     drawing.page.ToString(), drawing.record.blobCount, pages->PageFolder(drawing.record).string());
        return 0;
    } catch (const game::imports::ImportException& e) {
        std::cerr << "game: cannot import " << options.importFile->string() << ": " << e.what() << ". Nothing was changed.\n";
        return 1;
    }
}

}  // namespace shell
