// PNG pictures: Png::Decode with a sprite's limits.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        (void)engine::gfx::Png::Decode({data, size});
    } catch (const engine::ContentException&) {
    }
    return 0;
}
