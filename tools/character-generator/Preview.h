#pragma once
// Renders frames of a written skeleton through the engine's runtime (loader,
// animation state, geometry) into one contact-sheet PNG, to look at the motion.
#include <filesystem>
#include <string>
#include <vector>

namespace chargen {

struct PreviewRequest {
    std::filesystem::path skeletonFile;
    std::vector<std::string> animations;  // one row each
    int frames = 6;                       // columns, spread over each animation
    int cellPixels = 220;
    float viewUnits = 4.4f;               // skeleton units across a cell
    float originY = 0.3f;                 // where the skeleton's origin sits, units from the cell bottom
    // A last row with one cell per entry: the first animation's first pose in
    // the skins listed (combined over the default skin, as the game builds them).
    std::vector<std::vector<std::string>> skinSets;
};

void RenderPreview(const PreviewRequest& request, const std::filesystem::path& png);

}  // namespace chargen
