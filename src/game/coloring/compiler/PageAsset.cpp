/*
 * Stores a page as page.json plus three pictures and reads it back. The asset part converts
 * between the palette structure and JSON, with small helpers that check presence, type and range
 * and put the position of the bad field in the message. The bundle part adds the pictures: Load
 * reads the JSON first, since it supplies the file names and the exact size each picture must
 * have. Blob order in the palette is kept in both directions.
 */
#include "game/coloring/compiler/PageAsset.h"

#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"
#include "engine/json/JsonRead.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <type_traits>

namespace game::coloring::compiler {

using engine::ContentException;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Six decimals keep the files readable and still pin 8-bit values exactly.
double Tidy(float v) { return std::round(double(v) * 1e6) / 1e6; }

ordered_json ColorJson(const engine::Color& c) {
    return {{"r", Tidy(c.r)}, {"g", Tidy(c.g)}, {"b", Tidy(c.b)}, {"a", Tidy(c.a)}};
}

// Fetches a required field as T. Numbers go through the range-checked reader, so a value too large
// for int or float is refused instead of being cut down; other types use the JSON library's own
// conversion, whose exception is reworded to name the field.
template <typename T>
T Field(const json& j, const char* name, const std::string& where) {
    if (!j.is_object() || !j.contains(name))
        throw ContentException(fmt::format("{}: missing field '{}'", where, name));
    if constexpr (std::is_same_v<T, int>) {
        return int(engine::JsonRead::ReadInt(j, name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), where));
    } else if constexpr (std::is_same_v<T, float>) {
        return float(engine::JsonRead::ReadNumber(j, name, -std::numeric_limits<float>::max(),
                                                  std::numeric_limits<float>::max(), where));
    } else {
        try {
            return j.at(name).get<T>();
        } catch (const json::exception&) {
            throw ContentException(fmt::format("{}: field '{}' has the wrong type", where, name));
        }
    }
}

engine::Color ReadColor(const json& j, const char* name, const std::string& where) {
    // Asking for the field as json returns it as it is, so a value that is not an object is
    // refused by the first component lookup, under the longer name.
    const auto c = Field<json>(j, name, where);
    const std::string w = where + "." + name;
    return {Field<float>(c, "r", w), Field<float>(c, "g", w), Field<float>(c, "b", w), Field<float>(c, "a", w)};
}

// Pictures live beside page.json: a plain file name, never a path that could
// point elsewhere.
std::string PictureName(const json& j, const char* name, const std::string& where) {
    auto file = Field<std::string>(j, name, where);
    // Both slash kinds are refused on each platform, so a page has the same meaning wherever it is
    // read. An empty name or a dot name would point at a folder.
    if (file.empty() || file == "." || file == ".." || file.find_first_of("/\\") != std::string::npos)
        throw ContentException(fmt::format("{}: field '{}' must be a file name beside page.json, not '{}'", where, name, file));
    return file;
}

}  // namespace

int PageAsset::BlobCount() const {
    int n = 0;
    for (const auto& g : palette) n += int(g.blobs.size());
    return n;
}

// The order matches the one in which the compiler hands out mask colors, so the position in this
// list is the blob's running index.
std::vector<engine::Color> PageAsset::AllBlobColors() const {
    std::vector<engine::Color> colors;
    for (const auto& g : palette)
        for (const auto& b : g.blobs) colors.push_back(b.maskColor);
    return colors;
}

ordered_json PageAsset::ToJson() const {
    ordered_json groups = ordered_json::array();
    for (const auto& g : palette) {
        ordered_json blobs = ordered_json::array();
        // Areas get nine decimals, not six: one pixel of a 4096 x 4096 page is about 0.00000006 of
        // it, which six decimals would round to zero.
        for (const auto& b : g.blobs)
            blobs.push_back({{"m_maskColor", ColorJson(b.maskColor)},
                             {"m_centerPosition", {{"x", Tidy(b.centerPosition.x)}, {"y", Tidy(b.centerPosition.y)}}},
                             {"m_centerPositionRemoteness", Tidy(b.centerPositionRemoteness)},
                             {"m_areaSize", std::round(double(b.areaSize) * 1e9) / 1e9}});
        groups.push_back({{"m_representingColor", ColorJson(g.representingColor)}, {"m_blobs", blobs}});
    }
    // The blob count is worked out from the palette on writing, so the stored number agrees with
    // the stored blobs.
    return {{"format", FormatVersion}, {"id", id},       {"title", title},
            {"width", width},          {"height", height}, {"blobCount", BlobCount()},
            {"m_mainTexture", mainTexture}, {"m_maskTexture", maskTexture}, {"m_lineTexture", lineTexture},
            {"m_palette", groups}};
}

PageAsset PageAsset::FromJson(const json& j, const std::string& source) {
    PageAsset page;
    // The format is checked before the other fields, so a page of another format fails with that
    // message and not with one about some missing field.
    const int format = Field<int>(j, "format", source);
    if (format != FormatVersion)
        throw ContentException(fmt::format("{}: format {} is not supported (expected {})", source, format, FormatVersion));
    page.id = Field<std::string>(j, "id", source);
    page.title = Field<std::string>(j, "title", source);
    // The lower limit of 1 matters as well: sizes are used as divisors, and Load casts them to
    // unsigned.
    page.width = int(engine::JsonRead::ReadInt(j, "width", 1, MaxSize, source));
    page.height = int(engine::JsonRead::ReadInt(j, "height", 1, MaxSize, source));
    page.mainTexture = PictureName(j, "m_mainTexture", source);
    page.maskTexture = PictureName(j, "m_maskTexture", source);
    page.lineTexture = PictureName(j, "m_lineTexture", source);
    const auto groups = Field<json>(j, "m_palette", source);
    if (!groups.is_array()) throw ContentException(fmt::format("{}: field 'm_palette' has the wrong type", source));
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        // The path grows with the nesting, so an error can read "page.json:
        // m_palette[2].m_blobs[0]: missing field 'm_areaSize'".
        const std::string gw = fmt::format("{}: m_palette[{}]", source, gi);
        BlobGroupAsset group;
        group.representingColor = ReadColor(groups[gi], "m_representingColor", gw);
        const auto blobs = Field<json>(groups[gi], "m_blobs", gw);
        if (!blobs.is_array()) throw ContentException(gw + ": field 'm_blobs' has the wrong type");
        for (size_t bi = 0; bi < blobs.size(); ++bi) {
            const std::string bw = fmt::format("{}.m_blobs[{}]", gw, bi);
            BlobAsset blob;
            blob.maskColor = ReadColor(blobs[bi], "m_maskColor", bw);
            const auto center = Field<json>(blobs[bi], "m_centerPosition", bw);
            blob.centerPosition = {Field<float>(center, "x", bw + ".m_centerPosition"),
                                   Field<float>(center, "y", bw + ".m_centerPosition")};
            blob.centerPositionRemoteness = Field<float>(blobs[bi], "m_centerPositionRemoteness", bw);
            blob.areaSize = Field<float>(blobs[bi], "m_areaSize", bw);
            group.blobs.push_back(blob);
        }
        page.palette.push_back(std::move(group));
    }
    // The count is optional, but when present it must match: a file that says 12 with 11 blobs in
    // its palette has been edited or damaged.
    if (j.contains("blobCount") && Field<int>(j, "blobCount", source) != page.BlobCount())
        throw ContentException(fmt::format("{}: blobCount is {} but the palette has {} blobs", source,
                                           Field<int>(j, "blobCount", source), page.BlobCount()));
    return page;
}

// Existing files of the same names are replaced. The picture names come from the asset, so they
// must be plain file names, or Load will refuse the page that was written.
void PageBundle::Save(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    // Content pictures are written once and shipped: compress them hard.
    const engine::gfx::PngEncodeOptions options{.compressionLevel = 9, .dropOpaqueAlpha = true};
    engine::gfx::Png::Save(folder / asset.mainTexture, main, options);
    engine::gfx::Png::Save(folder / asset.maskTexture, mask, options);
    engine::gfx::Png::Save(folder / asset.lineTexture, line, options);
    // Written after the pictures that it names.
    std::ofstream out(folder / "page.json", std::ios::trunc);
    if (!out) throw ContentException(fmt::format("{}: cannot write page.json", folder.string()));
    out << asset.ToJson().dump(1) << '\n';
}

// Throws a ContentException on bad JSON content. The palette is not compared with the mask's
// pixels here; that is left to the validator.
PageBundle PageBundle::Load(const std::filesystem::path& folder) {
    const auto jsonPath = folder / "page.json";
    const json j = engine::JsonRead::ParseFile(jsonPath, jsonPath.string());
    PageBundle bundle;
    bundle.asset = PageAsset::FromJson(j, jsonPath.string());
    // The size in the JSON is binding for the three pictures, which lets later code use one pixel
    // index for all of them. FromJson has limited it to 1 to 4096, so the casts cannot wrap.
    const auto size = engine::gfx::PngLimits::Exactly(uint32_t(bundle.asset.width), uint32_t(bundle.asset.height));
    bundle.main = engine::gfx::Png::Load(folder / bundle.asset.mainTexture, size);
    bundle.mask = engine::gfx::Png::Load(folder / bundle.asset.maskTexture, size);
    bundle.line = engine::gfx::Png::Load(folder / bundle.asset.lineTexture, size);
    return bundle;
}

}  // namespace game::coloring::compiler
