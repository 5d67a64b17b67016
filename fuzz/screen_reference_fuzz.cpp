// Screen reference files (content/screens/*.json): ScreenReferenceLibrary::Parse.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "game/screens/ScreenReferenceLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // Parsing builds the reference only; no screen manager is asked anything.
    static game::screens::ScreenReferenceLibrary library(nullptr);
    try {
        (void)library.Parse(std::string(fuzz::Text(data, size)), "screens/fuzz.json");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
