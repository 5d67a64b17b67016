// The page compiler's readers: page.json (PageAsset) and book.json (BookFile).
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/json/JsonRead.h"
#include "page-compiler/BookFile.h"
#include "page-compiler/PageAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        const auto json = engine::JsonRead::Parse(fuzz::Text(data, size), "fuzz.json");
        try {
            (void)pagecompiler::PageAsset::FromJson(json, "page.json").ToJson();
        } catch (const engine::ContentException&) {
        }
        (void)pagecompiler::BookFile::FromJson(json, "book.json");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
