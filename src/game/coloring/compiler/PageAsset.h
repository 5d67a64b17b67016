#pragma once
// The page asset as stored on disk: page.json beside main.png, mask.png and
// line.png. Field names follow the game's page model (m_palette, m_blobs...).
// See README.md for the format.
#include "engine/gfx/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace game::coloring::compiler {

struct BlobAsset {
    engine::Color maskColor;
    engine::Vector2 centerPosition;   // normalised, (0, 0) bottom-left
    float centerPositionRemoteness = 0;  // inscribed radius / max(width, height)
    float areaSize = 0;                  // pixel count / (width * height)
};

struct BlobGroupAsset {
    engine::Color representingColor;
    std::vector<BlobAsset> blobs;
};

struct PageAsset {
    static constexpr int FormatVersion = 1;
    // Largest width or height, as the game reads pages (PageData::MaxSize).
    static constexpr int MaxSize = 4096;
    std::string id;
    std::string title;
    int width = 0;
    int height = 0;
    std::string mainTexture = "main.png";
    std::string maskTexture = "mask.png";
    std::string lineTexture = "line.png";
    std::vector<BlobGroupAsset> palette;

    int BlobCount() const;
    // Mask colors in canonical order: group by group, blob by blob.
    std::vector<engine::Color> AllBlobColors() const;

    nlohmann::ordered_json ToJson() const;
    // Fails with a ContentException naming `source` and the bad field.
    static PageAsset FromJson(const nlohmann::json& json, const std::string& source);
};

// A page with its three pictures in memory.
struct PageBundle {
    PageAsset asset;
    engine::gfx::Texture2D main{0, 0};
    engine::gfx::Texture2D mask{0, 0};
    engine::gfx::Texture2D line{0, 0};

    // Writes page.json and the pictures into `folder` (created when needed).
    void Save(const std::filesystem::path& folder) const;
    static PageBundle Load(const std::filesystem::path& folder);
};

// The color regions read as "no region" in the mask: lines and specks.
constexpr engine::Color NoRegionMaskColor{0, 0, 0, 1};

}  // namespace game::coloring::compiler
