// The player's drawing made a page: what is stored and where, the same
// drawing imported twice, and every drawing that cannot become a page.
#include "game/imports/PageImporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/gfx/Png.h"
#include "game/album/Book.h"
#include "game/coloring/engine/PageData.h"
#include "game/imports/DrawingReader.h"
#include "game/imports/ImportException.h"
#include "support/LineArt.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::gfx::Color32;
using engine::gfx::Texture2D;
using game::album::ImportedPages;
using game::imports::DrawingReader;
using game::imports::ImportException;
using game::imports::PageImporter;
using testing::HasSubstr;

// Ink and paper lie far apart, at 20 and about 240, so tests on lossy JPEG pixels can ask for
// below 80 or 90 and above 180 and still tell them apart.
const Color32 Paper{240, 240, 236, 255};
const Color32 Ink{20, 20, 20, 255};

// Line art: a frame split into cols x rows cells of `cell` pixels by lines `thick` wide.
Texture2D Grid(int cols, int rows, int cell, int thick = 3) {
    // Lines also run around the outside, so a side measures cells plus one more line than cells: 4
    // cells of 500 with lines of 12 give 4 x 500 + 5 x 12 = 2060.
    return testing_support::GridLineArt(cols, rows, cell, thick, Paper, Ink);
}

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    // Parent folders are made on demand, since the tests write into folders that do not exist yet.
    // An empty byte list still leaves an empty file behind.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SavePng(const fs::path& file, const Texture2D& picture) { WriteFile(file, engine::gfx::Png::Encode(picture)); }

// A JPEG of the picture, top row first as files hold them (libjpeg itself),
// with an Exif orientation when one is given.
std::vector<uint8_t> EncodeJpeg(const Texture2D& picture, int orientation = 0) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be set before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, libjpeg allocates the output itself and grows it as needed.
    // The buffer then belongs to the caller, hence the std::free below.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(picture.Width());
    info.image_height = JDIMENSION(picture.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input color space, so that is set first; the quality comes after,
    // because setting the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (orientation > 0) {
        // "Exif", a little-endian TIFF header and one IFD entry: 0x0112 SHORT = orientation.
        const uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2a, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                                uint8_t(orientation), 0, 0, 0, 0, 0, 0, 0};
        // Extra markers may be written only after jpeg_start_compress and before the first
        // scanline. The Exif data goes into APP1.
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    }
    std::vector<uint8_t> row(size_t(picture.Width()) * 3);
    while (info.next_scanline < info.image_height) {
        // Textures count rows from the bottom and JPEG from the top, so scanline 0 takes the
        // highest row: y = 128 for a picture 129 pixels high.
        const int y = picture.Height() - 1 - int(info.next_scanline);
        for (int x = 0; x < picture.Width(); ++x) {
            const Color32 p = picture.GetPixel32(x, y);
            row[size_t(x) * 3] = p.r, row[size_t(x) * 3 + 1] = p.g, row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last bytes and settles the values of out and size, so the copy can be
    // taken only afterwards, and before the buffer is freed.
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// Every file and folder under `folder`, relative to it.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> entries;
    std::error_code ec;
    // With the error code a missing folder yields an empty set instead of an exception. Entries
    // are relative with forward slashes, so they compare the same on every platform.
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) entries.insert(fs::relative(e.path(), folder).generic_string());
    return entries;
}

// Gives each test a temporary folder with separate places for the drawings and for the stored
// pages, so that a listing of the data folder shows nothing but what an import wrote. The members
// build on one another, from temp down to importer, and their order has to stay.
class PageImporterTest : public testing::Test {
protected:
    testing_support::TempFolder temp{"page-importer"};
    fs::path data = temp.Path() / "data";
    fs::path drawings = temp.Path() / "drawings";
    std::shared_ptr<ImportedPages> pages = std::make_shared<ImportedPages>(data / "imported");
    PageImporter importer{pages};

    void SetUp() override { fs::create_directories(data); }
};

TEST_F(PageImporterTest, ADrawingBecomesAPageInItsOwnFolder) {
    const Texture2D drawing = Grid(3, 2, 60);
    SavePng(drawings / "My_Garden-plan (2).png", drawing);
    const auto result = importer.Import(drawings / "My_Garden-plan (2).png");

    EXPECT_FALSE(result.alreadyImported);
    // The id comes from the hash of the decoded pixels, not from the file's name or bytes. PNG is
    // lossless, so the hash of the texture in memory matches that of the file read back.
    EXPECT_EQ(result.record.id, ImportedPages::IdOf(PageImporter::ContentHash(drawing)));
    // Underscore, hyphen and brackets turn into spaces, runs of them shrink to one, and the
    // extension goes.
    EXPECT_EQ(result.record.title, "My Garden plan 2");
    EXPECT_EQ(result.record.blobCount, 6);
    EXPECT_EQ(result.page, *ImportedPages::PageOf(result.record.id));
    // Nothing but the index and the page's folder; the file's name names no file.
    const std::string id = result.record.id;
    EXPECT_EQ(Listing(data), (std::set<std::string>{"imported", "imported/index.json", "imported/" + id, "imported/" + id + "/page.json",
                                                    "imported/" + id + "/main.png", "imported/" + id + "/mask.png",
                                                    "imported/" + id + "/line.png"}));
    // A later run finds it, and the book loads it like any page.
    auto book = std::make_shared<game::album::Book>();
    // A second ImportedPages over the same folder knows only what is on disk, so this proves that
    // the index was stored and not merely kept in memory.
    book->SetImported(std::make_shared<ImportedPages>(data / "imported"));
    ASSERT_EQ(book->GetAlbumPageIDs(), std::vector<game::album::PageID>{result.page});
    std::shared_ptr<const game::coloring::PageData> loaded;
    book->LoadPageData(result.page, [&loaded](std::shared_ptr<const game::coloring::PageData> page) { loaded = std::move(page); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->AllBlobColors().size(), 6u);
    EXPECT_EQ(loaded->MainTexture()->Width(), drawing.Width());
    auto log = std::make_shared<engine::CapturingLogSink>();
    // The sink is attached around Return alone, so errors logged earlier do not count. It is
    // removed again because the log is shared by the whole process.
    engine::Log::AddSink(log);
    book->Return(loaded);  // not the asset loader's: nothing to release, nothing to complain about
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(PageImporterTest, TheSameDrawingUnderAnotherNameIsThePageItAlreadyMade) {
    const Texture2D drawing = Grid(2, 2, 70);
    SavePng(drawings / "first.png", drawing);
    // The "..." is an ordinary folder name of three dots, not a step upwards, and has to be
    // handled as such.
    SavePng(drawings / "sub" / "..." / "renamed copy.png", drawing);
    const auto first = importer.Import(drawings / "first.png");
    const auto before = Listing(data);
    // The second importer is new and shares only the folder with the first, so it must recognize
    // the drawing from the stored pages. The unchanged listing shows that no second folder was
    // made.
    const auto second = PageImporter(std::make_shared<ImportedPages>(data / "imported")).Import(drawings / "sub" / "..." / "renamed copy.png");
    EXPECT_TRUE(second.alreadyImported);
    EXPECT_EQ(second.record, first.record);
    EXPECT_EQ(Listing(data), before);
}

TEST_F(PageImporterTest, ALargePhotoIsFittedToThePageSize) {
    const Texture2D drawing = Grid(4, 2, 500, 12);  // 2060 x 1036
    const auto result = importer.Import(drawing, "Wide");
    const Texture2D main = engine::gfx::Png::Load(pages->PageFolder(result.record) / "main.png");
    EXPECT_EQ(main.Width(), PageImporter::PageSide);
    // The height follows the scale that brings the width to PageSide: 1036 x PageSide / 2060,
    // rounded, is 515.
    EXPECT_EQ(main.Height(), 515);
    EXPECT_EQ(result.record.blobCount, 8);
}

TEST_F(PageImporterTest, FittingWeighsColorsByTheirCoverage) {
    // Half transparent black, half opaque white, in each 2 x 2 block: the ink
    // of the transparent pixels must not darken the white.
    Texture2D picture(4, 2, Color32{255, 255, 255, 255});
    for (int x = 0; x < 4; x += 2) picture.SetPixel32(x, 0, {0, 0, 0, 0}), picture.SetPixel32(x, 1, {0, 0, 0, 0});
    const Texture2D fitted = PageImporter::FitToPage(picture, 2);
    ASSERT_EQ(fitted.Width(), 2);
    // Each 2 x 2 block holds two clear and two opaque pixels, so alpha is 510 / 4 = 127.5, rounded
    // to 128. Weighted by alpha the color stays 255; a plain average would have turned it gray.
    EXPECT_EQ(fitted.GetPixel32(0, 0), (Color32{255, 255, 255, 128}));
}

TEST_F(PageImporterTest, AJpegPhotoReadsRightSideUp) {
    Texture2D drawing = Grid(2, 2, 60);
    for (int x = 10; x < 40; ++x)
        for (int y = drawing.Height() - 30; y < drawing.Height() - 10; ++y) drawing.SetPixel32(x, y, Ink);  // a mark near the top left
    const Texture2D read = DrawingReader::Decode(EncodeJpeg(drawing), "photo.jpg");
    ASSERT_EQ(read.Width(), drawing.Width());
    ASSERT_EQ(read.Height(), drawing.Height());
    // The mark is looked for near the top and its mirrored place near the bottom must be bare
    // paper, so a picture read upside down fails both checks.
    EXPECT_LT(read.GetPixel32(25, drawing.Height() - 20).r, 80);
    EXPECT_GT(read.GetPixel32(25, 20).r, 180);
    // The mark lies inside one cell without touching a line, so it splits nothing and the 2 x 2
    // grid still gives four regions.
    EXPECT_EQ(importer.Import(read, "Photo").record.blobCount, 4);
}

TEST_F(PageImporterTest, APhotoIsTurnedUprightAsItsExifSays) {
    // Stored landscape, 200 x 100, a mark in the stored top-left corner.
    Texture2D stored(200, 100, Paper);
    for (int x = 10; x < 40; ++x)
        for (int y = 70; y < 90; ++y) stored.SetPixel32(x, y, Ink);
    struct Case {
        int orientation, width, height, markX, markY;  // the mark's place in the upright picture (texture rows from the bottom)
    };
    // The stored mark is centered near (25, 80). Orientation 3 turns it by 180 degrees to about
    // (175, 20). Orientation 6 is a quarter turn clockwise: the mark sits 20 rows below the top,
    // so it lands 20 columns from the right, x = 80, and 25 rows below the new top, y = 175.
    // Orientation 8 turns the other way and 2 mirrors left to right.
    for (const Case& c : {Case{1, 200, 100, 25, 80}, Case{3, 200, 100, 175, 20}, Case{6, 100, 200, 80, 175}, Case{8, 100, 200, 20, 25},
                          Case{2, 200, 100, 175, 80}}) {
        const Texture2D upright = DrawingReader::Decode(EncodeJpeg(stored, c.orientation), "photo.jpg");
        ASSERT_EQ(upright.Width(), c.width) << c.orientation;
        ASSERT_EQ(upright.Height(), c.height) << c.orientation;
        EXPECT_LT(upright.GetPixel32(c.markX, c.markY).r, 90) << c.orientation;
        // The point opposite the mark must be light, so a picture that came out dark all over
        // cannot pass.
        EXPECT_GT(upright.GetPixel32(c.width - 1 - c.markX, c.height - 1 - c.markY).r, 180) << c.orientation;
    }
}

// One drawing that must be refused: the file name it is written under, a function that makes its
// bytes when its turn comes, and a text that the error message must contain, not necessarily all
// of it.
struct Refusal {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    const char* reason;
};

std::vector<uint8_t> Png(const Texture2D& t) { return engine::gfx::Png::Encode(t); }

// One thick stroke that stops 20 pixels short of both sides, so the paper above and below it stays
// connected around its ends.
Texture2D OpenStroke() {
    Texture2D t(200, 200, Paper);
    for (int x = 20; x < 180; ++x)
        for (int y = 98; y < 102; ++y) t.SetPixel32(x, y, Ink);
    return t;
}

// A PNG whose header claims a size, with no pixels behind it.
std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h) {
    // The fixed start is the PNG signature, the IHDR length of 13 and the chunk's name. Width and
    // height follow with the highest byte first, as PNG stores numbers.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(v >> s));
    // These are bit depth 8, color type 6 for RGBA, three zero method bytes and a checksum left at
    // zero. With no pixels to decode, the refusal for size has to come from the header alone.
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);
    return bytes;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes) {
    // A third of the file keeps the signature, so it is still recognized as PNG or JPEG and has to
    // be refused as damaged rather than as some other kind of file.
    bytes.resize(bytes.size() / 3);
    return bytes;
}

TEST_F(PageImporterTest, ADrawingThatCannotBeAPageIsRefusedWithItsReasonAndChangesNothing) {
    // Each drawing is meant to pass the checks before the one it fails. "specks.png" measures 30 x
    // 4 + 31 x 2 = 182 pixels a side, enough for a drawing, but its regions are only 4 pixels
    // wide; "tall.png" is too large in height alone.
    const std::vector<Refusal> refusals = {
        {"notes.png", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}; }, "'notes.png' is not a PNG or JPEG picture"},
        {"empty.png", [] { return std::vector<uint8_t>{}; }, "'empty.png' is not a PNG or JPEG picture"},
        {"huge.png", [] { return PngHeaderOnly(20000, 20000); }, "'huge.png' is 20000x20000 pixels: a drawing may have at most 8192"},
        {"tall.png", [] { return PngHeaderOnly(100, 9000); }, "'tall.png' is 100x9000 pixels"},
        {"cut.png", [] { return Truncated(Png(Grid(2, 2, 60))); }, "'cut.png' is a damaged PNG picture"},
        {"cut.jpg", [] { return Truncated(EncodeJpeg(Grid(2, 2, 60))); }, "'cut.jpg' is a damaged JPEG picture"},
        {"tiny.png", [] { return Png(Grid(1, 1, 10)); }, "'tiny.png' is only 16x16 pixels: a drawing needs at least 32x32"},
        {"blank.png", [] { return Png(Texture2D(200, 200, Paper)); }, "'blank.png' has no lines to color between"},
        {"night.png", [] { return Png(Texture2D(200, 200, Ink)); }, "'night.png' is dark all over"},
        {"stroke.png", [] { return Png(OpenStroke()); }, "'stroke.png' has no closed shape to color: its lines close no region"},
        {"specks.png", [] { return Png(Grid(30, 30, 4, 2)); }, "every region of 'specks.png' is too small to tap on a phone"},
    };
    // One page is imported first, so the listing compared after each refusal is not empty and
    // would also show an existing page being removed.
    SavePng(drawings / "kept.png", Grid(2, 1, 80));
    importer.Import(drawings / "kept.png");
    const auto before = Listing(data);
    for (const Refusal& r : refusals) {
        WriteFile(drawings / r.name, r.file());
        try {
            importer.Import(drawings / r.name);
            ADD_FAILURE() << r.name << " was imported";
        } catch (const ImportException& e) {
            EXPECT_THAT(e.what(), HasSubstr(r.reason)) << r.name;
        }
        // Compared after every refusal, so a leftover folder or file is blamed on the drawing that
        // caused it.
        EXPECT_EQ(Listing(data), before) << r.name;
    }
    EXPECT_THROW(importer.Import(drawings / "missing.png"), ImportException);
    EXPECT_THROW(importer.Import(drawings), ImportException);  // a folder
    EXPECT_EQ(Listing(data), before);
}

TEST_F(PageImporterTest, TitlesKeepPlainWordsOfTheFileName) {
    // Folders are dropped and so is the last extension, while other dots become spaces. Bytes
    // outside ASCII count as separators, so the first title starts at "ber" and is capitalized. A
    // name without any words falls back to "My drawing", and a long one is cut after a whole word,
    // here at 40 characters. The literal is split after \x9c because the b and e that follow would
    // be read as more hex digits.
    const std::pair<const char*, const char*> titles[] = {
        {"kite.png", "Kite"},
        {"../../etc/passwd", "Passwd"},
        {"my_cat--drawing.final.png", "My cat drawing final"},
        {"\xc3\x9c" "ber K\xc3\xa4" "tzchen.png", "Ber K tzchen"},
        {"....png", "My drawing"},
        {"a-very-long-name-that-goes-on-and-on-and-on-for-ever.png", "A very long name that goes on and on and"},
    };
    for (const auto& [file, title] : titles) EXPECT_EQ(PageImporter::TitleFrom(file), title) << file;
}

}  // namespace
