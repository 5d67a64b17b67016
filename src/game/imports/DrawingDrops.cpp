/*
 * Turns a file drop into an import, and the outcome into a log line, a trace record and a toast.
 * The subscription calls Import, which asks Pages for the store to write to and runs a
 * PageImporter made for that one file. An ImportException leads to the failure branch, where its
 * message becomes the player's text.
 */
#include "game/imports/DrawingDrops.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/FileDrops.h"
#include "engine/script/Trace.h"
#include "game/album/Book.h"
#include "game/album/ImportedPages.h"
#include "game/imports/ImportException.h"
#include "game/imports/ImportToast.h"
#include "game/imports/PageImporter.h"

namespace game::imports {

// subscription_ is declared last, so it is made after world_ and destroyed first: the lambda holds
// `this` and must not be called outside that span.
DrawingDrops::DrawingDrops(engine::World& world)
    : world_(world),
      subscription_(world.System<engine::FileDrops>().FileDropped, [this](const std::filesystem::path& file) { Import(file); }) {}

std::shared_ptr<album::ImportedPages> DrawingDrops::Pages() {
    // Looked up on every call, so drops go to the book's store as soon as there is a book;
    // ownPages_ is made at the first need and then kept.
    if (auto book = world_.GetContainer().TryResolve<album::Book>()) return book->Imported();
    if (!ownPages_) ownPages_ = std::make_shared<album::ImportedPages>(album::ImportedPages::DefaultFolder());
    return ownPages_;
}

void DrawingDrops::Import(const std::filesystem::path& file) {
    auto& trace = world_.System<engine::Trace>();
    try {
        const ImportedDrawing drawing = PageImporter(Pages()).Import(file);
        // For a drawing already imported the record is the stored one, so the text shows its first
        // title even if the file has been renamed since.
        const std::string text = drawing.alreadyImported
                                     ? fmt::format("\"{}\" is already in your album", drawing.record.title)
                                     : fmt::format("\"{}\" is now a page of your album", drawing.record.title);
        engine::Log::Info("DrawingDrops", "{}", text);
        trace.Record("drawing_import", {{"result", drawing.alreadyImported ? "already" : "imported"},
                                        {"title", drawing.record.title},
                                        {"page", drawing.page.Index},
                                        {"regions", drawing.record.blobCount}});
        ImportToast::Show(world_, text, false);
    } catch (const ImportException& e) {
        const std::string text = fmt::format("Cannot import: {}", e.what());
        engine::Log::Warning("DrawingDrops", "{}", text);
        trace.Record("drawing_import", {{"result", "failed"}, {"message", e.what()}});
        ImportToast::Show(world_, text, true);
    }
}

}  // namespace game::imports
