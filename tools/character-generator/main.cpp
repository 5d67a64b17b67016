// Builds the game's skeletons from drawn shapes: the three characters (tovik,
// mira, bobo), the speech bubble, the logo and the gift box, each written to
// content/skeletons/<name>/ as skeleton.json plus its part PNGs. Usage:
//     character-generator [--out <skeletons folder>] [--preview <folder>]
// --preview also renders contact sheets of every animation (one row each) to
// look at the motion. The output is committed; run this again to change it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Characters.h"
#include "Preview.h"
#include "engine/skeleton/SkeletonJson.h"

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "skeletons";
    std::filesystem::path preview;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && i + 1 < argc) preview = argv[++i];
        else {
            std::fprintf(stderr, "usage: character-generator [--out <folder>] [--preview <folder>]\n");
            return 2;
        }
    }
    try {
        auto rigs = chargen::BuildCharacters();
        rigs.push_back(chargen::BuildSpeechBubble());
        rigs.push_back(chargen::BuildLogo());
        rigs.push_back(chargen::BuildGiftBox());
        for (const auto& rig : rigs) {
            auto folder = out / rig.Name();
            std::filesystem::remove_all(folder);
            rig.Write(folder);
            // Read back through the runtime's loader: what we ship must load.
            auto data = engine::skeleton::SkeletonJson::Load(folder / "skeleton.json");
            std::printf("%s: %zu bones, %zu slots, %zu animations\n", rig.Name().c_str(), data->bones.size(), data->slots.size(),
                        data->animations.size());
            if (!preview.empty()) {
                std::filesystem::create_directories(preview);
                chargen::PreviewRequest req;
                req.skeletonFile = folder / "skeleton.json";
                for (const auto& a : data->animations) req.animations.push_back(a.Name());
                if (data->FindSkin("hat_party"))
                    req.skinSets = {{"default"}, {"hat_party"}, {"outfit_sunny"}, {"outfit_berry", "hat_party"}};
                if (rig.Name() == "bubble" || rig.Name() == "logo" || rig.Name() == "giftbox") req.originY = rig.Name() == "logo" ? 2.0f : 0.4f;
                chargen::RenderPreview(req, preview / (rig.Name() + ".png"));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "character-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
