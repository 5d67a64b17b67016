// scenes/build.json: BuildList::FromFile.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/SceneManager.h"

// Writes the input to a file, since the loader takes a path, then looks up one scene name in the
// resulting list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        auto list = engine::BuildList::FromFile(fuzz::Write(fuzz::Folder() / "build.json", fuzz::Text(data, size)));
        (void)list.IndexOf("main");
    } catch (const engine::ContentException&) {
    }
    return 0;
}
