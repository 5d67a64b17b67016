/*
 * Makes an album page from a drawing: the pixels are hashed into an id, shrunk to page size,
 * compiled into regions, stored in a folder and entered in the list of imported pages. Import from
 * a path reads the file and derives a title, then passes both to the Import that does the work.
 * The id comes from the pixels alone, so the same picture under another file name is recognized
 * and not stored twice. Reading, compiling and storing problems reach the caller as an
 * ImportException.
 */
#include "game/imports/PageImporter.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "game/coloring/compiler/PageAsset.h"
#include "game/coloring/compiler/PageCompiler.h"
#include "game/imports/DrawingReader.h"
#include "game/imports/ImportException.h"

namespace game::imports {

namespace fs = std::filesystem;
using coloring::compiler::CompileOptions;
using coloring::compiler::CompileReport;
using coloring::compiler::PageBundle;
using coloring::compiler::PageCompileError;
using coloring::compiler::PageCompiler;
using engine::gfx::Color32;
using engine::gfx::Texture2D;

namespace {

// The compiler's reasons, told to the player.
std::string Explain(const PageCompileError& e, const std::string& name) {
    using Reason = PageCompileError::Reason;
    // The named reasons get advice on how to change the drawing; the others fall back to the
    // compiler's own text.
    switch (e.GetReason()) {
        case Reason::NoLines: return fmt::format("'{}' has no lines to color between: it needs dark lines on light paper", name);
        case Reason::NoLightAreas: return fmt::format("'{}' is dark all over: there is no light area to color", name);
        case Reason::NoRegionLargeEnough:
            return fmt::format("every region of '{}' is too small to tap on a phone: draw larger closed shapes", name);
        case Reason::TooManyRegions: return fmt::format("'{}' has too many regions to color ({})", name, e.what());
        default: return fmt::format("'{}' cannot become a page: {}", name, e.what());
    }
}

// Writes the page beside its final place and moves it there in one step, so a
// crash never leaves half a page under the name the index uses.
void Store(const fs::path& folder, const PageBundle& page) {
    // "abc" becomes "abc.partial" in the same parent folder, so the rename stays within one file
    // system.
    fs::path temporary = folder;
    temporary += ".partial";
    std::error_code ec;
    // Clears what an interrupted earlier run may have left. Errors are ignored here, as a real
    // obstacle shows up in Save or rename, which throw.
    fs::remove_all(temporary, ec);
    try {
        page.Save(temporary);
        // A directory cannot be renamed onto one that still has files in it, so an old folder of
        // that name has to go first.
        fs::remove_all(folder, ec);
        fs::rename(temporary, folder);
    } catch (const std::exception& e) {
        fs::remove_all(temporary, ec);
        throw ImportException(fmt::format("the page could not be stored in {}: {}", folder.parent_path().string(), e.what()));
    }
}

}  // namespace

// Keeps ASCII letters and digits and turns each run of other characters into one space:
// "my_cat--02.png" becomes "My cat 02". A name with none of them gives "My drawing".
std::string PageImporter::TitleFrom(const fs::path& file) {
    std::string title;
    for (char c : file.stem().string()) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool keep = u < 0x80 && std::isalnum(u);
        if (keep) title += c;
        else if (!title.empty() && title.back() != ' ') title += ' ';  // separators and anything else read as a space
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    // The cut may fall just after a word and leave a space at the end, hence the second trim.
    if (title.size() > MaxTitleLength) title.resize(MaxTitleLength);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    if (title.empty()) return "My drawing";
    title[0] = char(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

// 64-bit FNV-1a over the width, the height and then the RGBA bytes. The size goes in so that 2x8
// and 4x4 pictures with equal pixels differ. Page ids are built from this value: any change to the
// order or the constants would make pages already imported look new.
uint64_t PageImporter::ContentHash(const Texture2D& picture) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int v : {picture.Width(), picture.Height()})
        for (int shift = 0; shift < 32; shift += 8) mix(uint8_t(uint32_t(v) >> shift));
    for (Color32 p : picture.Pixels()) {
        mix(p.r);
        mix(p.g);
        mix(p.b);
        mix(p.a);
    }
    return hash;
}

// Shrinks by averaging and never enlarges. With maxSide 1000, 4000x3000 has scale 4 and becomes
// 1000x750. A very thin drawing keeps at least one pixel on its short side.
Texture2D PageImporter::FitToPage(const Texture2D& drawing, int maxSide) {
    const int w = drawing.Width(), h = drawing.Height();
    if (std::max(w, h) <= maxSide) return drawing;
    const double scale = double(std::max(w, h)) / double(maxSide);
    const int tw = std::max(1, int(std::lround(w / scale))), th = std::max(1, int(std::lround(h / scale)));
    Texture2D out(tw, th);
    const auto src = drawing.Pixels();
    auto dst = out.Pixels();
    for (int ty = 0; ty < th; ++ty) {
        const int y0 = int(ty * scale), y1 = std::max(y0 + 1, std::min(h, int((ty + 1) * scale)));
        for (int tx = 0; tx < tw; ++tx) {
            // The source columns [x0, x1) of one target pixel. At scale 2.5 they are 0-2, 2-5,
            // 5-7: neighbours meet without gap or overlap. The lower bound of x0 + 1 keeps the box
            // from being empty, so count is never 0.
            const int x0 = int(tx * scale), x1 = std::max(x0 + 1, std::min(w, int((tx + 1) * scale)));
            // Premultiplied, so transparent pixels lend no color to their neighbours.
            double r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Color32 p = src[size_t(y) * size_t(w) + size_t(x)];
                    const double pa = p.a / 255.0;
                    r += p.r * pa, g += p.g * pa, b += p.b * pa, a += pa;
                }
            const double count = double(y1 - y0) * double(x1 - x0);
            auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
            // Color is divided by the summed alpha, alpha by the pixel count. One opaque red and
            // one clear pixel give red 255 with alpha 128, not a darker red.
            dst[size_t(ty) * size_t(tw) + size_t(tx)] =
                a > 0 ? Color32{byte(r / a), byte(g / a), byte(b / a), byte(255.0 * a / count)} : Color32{0, 0, 0, 0};
        }
    }
    return out;
}

ImportedDrawing PageImporter::Import(const fs::path& file) {
    const std::string title = TitleFrom(file);
    // The name the player gave the file, for messages only.
    const std::string name = file.filename().string();
    const Texture2D drawing = DrawingReader::Read(file, name);
    return Import(drawing, title, name);
}

ImportedDrawing PageImporter::Import(const Texture2D& drawing, const std::string& title, const std::string& fileName) {
    const std::string name = fileName.empty() ? title : fileName;
    ImportedDrawing result;
    // Hashed at full size, before FitToPage, so the id does not depend on PageSide.
    result.record.id = album::ImportedPages::IdOf(ContentHash(drawing));
    result.record.title = title.substr(0, MaxTitleLength);
    result.page = *album::ImportedPages::PageOf(result.record.id);
    // The stored record replaces the new one, title included, and nothing is compiled or written.
    if (const auto* existing = pages_->FindId(result.record.id)) {
        result.record = *existing;
        result.alreadyImported = true;
        return result;
    }
    // Here the ids differ but lead to the same PageID. The import is refused, because one PageID
    // cannot stand for two pages.
    if (const auto* other = pages_->Find(result.page))
        throw ImportException(fmt::format("'{}' cannot be told apart from the imported page '{}'", name, other->title));

    CompileOptions options;
    options.id = result.record.id;
    options.title = result.record.title;
    CompileReport report;
    PageBundle page;
    try {
        page = PageCompiler::Compile(FitToPage(drawing, PageSide), nullptr, options, &report);
    } catch (const PageCompileError& e) {
        throw ImportException(Explain(e, name));
    }
    // A page needs at least two regions. regionsFound tells the causes apart: 1 means the lines
    // enclose nothing, more means that the others were too small to keep.
    if (report.singleRegion)
        throw ImportException(report.regionsFound == 1
                                  ? fmt::format("'{}' has no closed shape to color: its lines close no region", name)
                                  : fmt::format("only one region of '{}' is large enough to tap on a phone: draw larger closed shapes",
                                                name));
    result.record.blobCount = page.asset.BlobCount();
    result.warnings = report.warnings;

    // The folder is written before the list, so the list does not name a page whose files are not
    // there yet. A crash in between leaves an unlisted folder, which the next import of the same
    // drawing replaces.
    Store(pages_->PageFolder(result.record), page);
    try {
        pages_->Add(result.record);
    } catch (const std::exception& e) {
        std::error_code ec;
        // Takes the stored folder back, so a failed import leaves no unlisted page. The error code
        // overload keeps a failed removal from hiding the message below.
        fs::remove_all(pages_->PageFolder(result.record), ec);
        throw ImportException(fmt::format("the album's list of imported pages could not be written: {}", e.what()));
    }
    engine::Log::Info("PageImporter", "'{}' is album page {} ({} regions, {} colors)", result.record.title, result.page.ToString(),
                      result.record.blobCount, report.groups);
    return result;
}

}  // namespace game::imports
