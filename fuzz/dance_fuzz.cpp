// Win dance files (content/dances/*.json): WinDance::Load by content key, then
// what the continue screen asks of a dance.
#include "FuzzSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "game/story/levels/WinDance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // A content root of this process's own, so the key resolves to the fuzzed file.
    static const bool rooted = [] {
        engine::Content::SetRoot(fuzz::Folder() / "content");
        return true;
    }();
    (void)rooted;
    fuzz::Write(fuzz::Folder() / "content/dances/fuzz.json", fuzz::Text(data, size));
    try {
        auto dance = game::story::WinDance::Load("dances/fuzz.json");
        engine::RandomGenerator random(7);
        if (!dance->Animations().empty()) (void)dance->GetAnimation(random);
        (void)dance->Flipped(random);
        (void)dance->ExitDestination(game::progress::AlbumUnlock::ByGameCompletion);
    } catch (const engine::ContentException&) {
    } catch (const engine::ArgumentOutOfRangeException&) {
        // An exit destination outside the enumeration: the documented error.
    }
    return 0;
}
