// sdk.json in the data folder, over the shipped one.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/prefs/DataFolder.h"
#include "sdk/SdkOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        fuzz::Write(engine::DataFolder::Path() / "sdk.json", fuzz::Text(data, size));
        (void)sdk::SdkOptions::FromFiles();
    } catch (const engine::ContentException&) {
    }
    return 0;
}
