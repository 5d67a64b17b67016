// The page compiler's readers: page.json (PageAsset) and book.json (BookFile).
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"
#include "game/coloring/compiler/BookFile.h"
#include "game/coloring/compiler/PageAsset.h"

// Parses the input once and hands the same document to both readers, writing an accepted page back
// to JSON as well. Text that fails to parse reaches neither.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        const auto json = engine::JsonRead::Parse(fuzz::Text(data, size), "fuzz.json");
        // Caught separately so that a document rejected as a page still reaches the book reader.
        try {
            (void)game::coloring::compiler::PageAsset::FromJson(json, "page.json").ToJson();
        } catch (const engine::ContentException&) {
        }
        (void)game::coloring::compiler::BookFile::FromJson(json, "book.json");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
