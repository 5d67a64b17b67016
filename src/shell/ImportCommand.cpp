/*
 * Turns the drawing named on the command line into an album page before a world exists, printing
 * the outcome and returning an exit code that lets the caller go on or stop.
 */
#include "shell/ImportCommand.h"

#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "game/album/ImportedPages.h"
#include "game/imports/ImportException.h"
#include "game/imports/PageImporter.h"

namespace shell {

int ImportCommand::Run(const ShellOptions& options) {
    // Without --import this is a successful no-op, so the caller can run it unconditionally.
    if (!options.importFile) return 0;
    // The same folder the run will use. No world runs yet (the data folder is
    // set per world), so --data-dir is applied here by hand.
    const auto folder = options.dataDir ? *options.dataDir / game::album::ImportedPages::FolderName
                                        : game::album::ImportedPages::DefaultFolder();
    // Shared with the importer, and used again below to print the page's folder.
    auto pages = std::make_shared<game::album::ImportedPages>(folder);
    try {
        const auto drawing = game::imports::PageImporter(pages).Import(*options.importFile);
        for (const auto& warning : drawing.warnings) std::cerr << "game: import: note: " << warning << '\n';
        // Importing the same drawing twice is a success: the existing page is named and the result
        // is still 0.
        if (drawing.alreadyImported)
            std::cout << fmt::format("\"{}\" is already in the album (page {}).\n", drawing.record.title, drawing.page.ToString());
        else
            std::cout << fmt::format("Imported \"{}\" into the album: page {}, {} regions to color, in {}.\n", drawing.record.title,
                                     drawing.page.ToString(), drawing.record.blobCount, pages->PageFolder(drawing.record).string());
        return 0;
    } catch (const game::imports::ImportException& e) {
        // Only an ImportException becomes exit code 1; an exception of another type leaves this
        // function.
        std::cerr << "game: cannot import " << options.importFile->string() << ": " << e.what() << ". Nothing was changed.\n";
        return 1;
    }
}

}  // namespace shell
