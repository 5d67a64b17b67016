#pragma once
// The read-only description of one coloring page: its three pictures and its
// palette. Pages are assets ("pages/<id>/page.json" beside main.png, mask.png
// and line.png, see tools/page-compiler/README.md); nothing here is computed
// at run time.
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/gfx/Texture2D.h"
#include "game/coloring/engine/BlobGroup.h"

namespace engine {
class AssetLoader;
}

namespace game::coloring {

class PageData {
public:
    static constexpr int FormatVersion = 1;
    // Largest width or height a page may declare (its pictures are decoded at that size).
    static constexpr int MaxSize = 4096;

    // --- asset data (written only when the asset is built) ---
    std::shared_ptr<engine::gfx::Texture2D> m_mainTexture;
    std::shared_ptr<engine::gfx::Texture2D> m_maskTexture;
    std::shared_ptr<engine::gfx::Texture2D> m_lineTexture;
    std::vector<BlobGroup> m_palette;

    const std::shared_ptr<engine::gfx::Texture2D>& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<engine::gfx::Texture2D> t) { m_mainTexture = std::move(t); }
    const std::shared_ptr<engine::gfx::Texture2D>& MaskTexture() const { return m_maskTexture; }
    void SetMaskTexture(std::shared_ptr<engine::gfx::Texture2D> t) { m_maskTexture = std::move(t); }
    const std::shared_ptr<engine::gfx::Texture2D>& LineTexture() const { return m_lineTexture; }
    void SetLineTexture(std::shared_ptr<engine::gfx::Texture2D> t) { m_lineTexture = std::move(t); }
    const std::vector<BlobGroup>& Palette() const { return m_palette; }
    std::vector<BlobGroup>& Palette() { return m_palette; }
    void SetPalette(std::vector<BlobGroup> palette) { m_palette = std::move(palette); }

    // Mask colors of every blob, group by group in palette order and blob by
    // blob within a group: the canonical blob order that saved progress
    // indexes. Made afresh on every call.
    std::vector<engine::Color> AllBlobColors() const;

    // Reads page.json and its pictures. Fails with a ContentException naming
    // the file and what is wrong with it.
    static std::shared_ptr<PageData> Load(const std::filesystem::path& pageFile);
    // The palette part of page.json (no pictures); `source` names the file in errors.
    static std::vector<BlobGroup> PaletteFromJson(const nlohmann::json& json, const std::string& source);

    // Makes the asset loader able to load pages (idempotent).
    static void RegisterAssetType(engine::AssetLoader& loader);
};

}  // namespace game::coloring
