/*
 * Turns a page.json and the pictures beside it into a PageData, handing the page out only once
 * everything in it has been checked. Load goes from cheap to costly: format and size, then the
 * palette, then the three pictures. The helpers pass along the file name and a path to the current
 * value, so that an error can name the exact spot. RegisterAssetType hands Load to the asset
 * loader.
 */
#include "game/coloring/engine/PageData.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/asset/AssetLoader.h"
#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"
#include "engine/json/JsonRead.h"

namespace game::coloring {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw engine::ContentException(fmt::format("{}: {}", source, what));
}

// Tests for the key before calling at(), so a missing member is reported with its place in the
// page instead of as the JSON library's own exception. Only presence is checked; the type is up to
// the caller. The result refers into `j`, which must outlive it.
const json& Member(const json& j, const char* name, const std::string& source, const std::string& where) {
    if (!j.is_object() || !j.contains(name)) Fail(source, fmt::format("{} has no '{}'", where, name));
    return j.at(name);
}

float Number(const json& j, const char* name, const std::string& source, const std::string& where) {
    const json& v = Member(j, name, source, where);
    // Finite and within a float's range: no infinities reach the kernels.
    auto number = engine::JsonRead::AsNumber(v, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // The range was checked on the wider value, so the narrowing below cannot overflow.
    if (!number) Fail(source, fmt::format("{}.{} is not a number a float can hold, but {}", where, name, v.dump()));
    return float(*number);
}

// All four channels are required, alpha included. The path grows at each level: a bad red value in
// the first group's third blob is reported as m_palette[0].m_blobs[2].m_maskColor.r.
engine::Color ReadColor(const json& j, const char* name, const std::string& source, const std::string& where) {
    const json& c = Member(j, name, source, where);
    const std::string at = where + "." + name;
    return {Number(c, "r", source, at), Number(c, "g", source, at), Number(c, "b", source, at), Number(c, "a", source, at)};
}

// Picture names are plain file names beside page.json: a page never reaches
// outside its own folder.
std::filesystem::path PicturePath(const std::filesystem::path& folder, const json& j, const char* name,
                                  const std::string& source) {
    const json& v = Member(j, name, source, "page");
    if (!v.is_string()) Fail(source, fmt::format("'{}' is not a file name", name));
    const std::string file = v.get<std::string>();
    const std::filesystem::path p(file);
    // The separator search is not redundant: on POSIX systems a backslash is an ordinary
    // character, so has_parent_path() would let such a name through, while Windows would read it
    // as a folder.
    if (file.empty() || p.has_parent_path() || p.is_absolute() || file == "." || file == ".." ||
        file.find_first_of("/\\") != std::string::npos)
        Fail(source, fmt::format("'{}' must be a plain file name, not '{}'", name, file));
    return folder / p;
}

std::shared_ptr<engine::gfx::Texture2D> LoadPicture(const std::filesystem::path& file, int width, int height,
                                                    const std::string& source) {
    std::shared_ptr<engine::gfx::Texture2D> texture;
    try {
        // A picture of any other size than the page's is refused before it is decoded.
        texture = std::make_shared<engine::gfx::Texture2D>(
            engine::gfx::Png::Load(file, engine::gfx::PngLimits::Exactly(uint32_t(width), uint32_t(height))));
    } catch (const std::exception& e) {
        // Rethrown as a ContentException, so a picture's failure also names the page file that
        // asked for it.
        Fail(source, e.what());
    }
    texture->SetName(file.filename().string());
    return texture;
}

}  // namespace

std::vector<engine::Color> PageData::AllBlobColors() const {
    std::vector<engine::Color> colors;
    for (const BlobGroup& group : m_palette)
        for (const Blob& blob : group.m_blobs) colors.push_back(blob.m_maskColor);
    return colors;
}

// Groups and blobs keep the order of the JSON lists, which AllBlobColors then follows, so
// reordering page.json changes every blob index behind the move. An empty list is accepted and
// gives no groups.
std::vector<BlobGroup> PageData::PaletteFromJson(const json& j, const std::string& source) {
    const json& palette = Member(j, "m_palette", source, "page");
    if (!palette.is_array()) Fail(source, "m_palette is not a list");
    std::vector<BlobGroup> groups;
    groups.reserve(palette.size());
    for (size_t g = 0; g < palette.size(); ++g) {
        const std::string where = fmt::format("m_palette[{}]", g);
        BlobGroup group;
        // An entry that is not an object needs no check of its own here: Member refuses it.
        group.m_representingColor = ReadColor(palette[g], "m_representingColor", source, where);
        const json& blobs = Member(palette[g], "m_blobs", source, where);
        if (!blobs.is_array()) Fail(source, where + ".m_blobs is not a list");
        for (size_t b = 0; b < blobs.size(); ++b) {
            const std::string at = fmt::format("{}.m_blobs[{}]", where, b);
            Blob blob;
            blob.m_maskColor = ReadColor(blobs[b], "m_maskColor", source, at);
            const json& center = Member(blobs[b], "m_centerPosition", source, at);
            blob.m_centerPosition = {Number(center, "x", source, at + ".m_centerPosition"),
                                     Number(center, "y", source, at + ".m_centerPosition")};
            blob.m_centerPositionRemoteness = Number(blobs[b], "m_centerPositionRemoteness", source, at);
            blob.m_areaSize = Number(blobs[b], "m_areaSize", source, at);
            group.m_blobs.push_back(blob);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::shared_ptr<PageData> PageData::Load(const std::filesystem::path& pageFile) {
    const std::string source = pageFile.string();
    const json j = engine::AssetLoader::ReadJson(pageFile);
    using engine::JsonRead;
    if (!j.is_object()) Fail(source, "a page is a JSON object");
    const auto format = JsonRead::ReadInt(j, "format", 0, std::numeric_limits<int32_t>::max(), source);
    // Checked before the other fields, so a page in another format is refused for that and not for
    // some field that differs.
    if (format != FormatVersion) Fail(source, fmt::format("format {} is not supported (expected {})", format, FormatVersion));
    const int width = int(JsonRead::ReadInt(j, "width", 1, MaxSize, source));
    const int height = int(JsonRead::ReadInt(j, "height", 1, MaxSize, source));

    auto page = std::make_shared<PageData>();
    // Read before the pictures, so a broken palette fails without decoding anything.
    page->m_palette = PaletteFromJson(j, source);
    const size_t blobCount = page->AllBlobColors().size();
    // The count is optional; when present, it must equal the number of blobs over all groups.
    // Groups of 2 and 3 blobs need a blobCount of 5.
    if (j.contains("blobCount")) {
        const auto declared = JsonRead::ReadInt(j, "blobCount", 0, std::numeric_limits<int32_t>::max(), source);
        if (size_t(declared) != blobCount)
            Fail(source, fmt::format("blobCount is {} but the palette has {} blobs", declared, blobCount));
    }

    // Empty when pageFile is a bare file name; the pictures are then looked up relative to the
    // working directory.
    const std::filesystem::path folder = pageFile.parent_path();
    page->m_mainTexture = LoadPicture(PicturePath(folder, j, "m_mainTexture", source), width, height, source);
    page->m_maskTexture = LoadPicture(PicturePath(folder, j, "m_maskTexture", source), width, height, source);
    page->m_lineTexture = LoadPicture(PicturePath(folder, j, "m_lineTexture", source), width, height, source);
    // Mask colors are flat; a resampled mask must not invent blended colors.
    page->m_maskTexture->SetFilterMode(engine::gfx::FilterMode::Point);
    return page;
}

void PageData::RegisterAssetType(engine::AssetLoader& loader) {
    // Returning early is what makes repeated calls harmless: the type is registered once per
    // loader.
    if (loader.IsTypeRegistered<PageData>()) return;
    loader.RegisterType<PageData>("PageData", [](const std::filesystem::path& file) { return Load(file); });
}

}  // namespace game::coloring
