// The remote configuration: an override file on top of the shipped one, read
// into the game's rules record.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/json/JsonUtility.h"
#include "game/contracts/OrvekGameConfig.h"
#include "sdk/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    try {
        sdk::RemoteConfig config;
        config.Load(fuzz::Write(fuzz::Folder() / "game_config.json", fuzz::Text(data, size)));
        config.Arrive();
        auto rules = engine::JsonUtility::FromJsonOr(config.Text(), game::progress::OrvekGameConfig{}, "Fuzz");
        (void)rules.Storyline();
        (void)rules.AlbumUnlock();
    } catch (const engine::ContentException&) {
    }
    return 0;
}
