// page-compiler: makes coloring pages from line art, checks them, and writes
// the album's book. See README.md.
#include "game/coloring/compiler/BookFile.h"
#include "game/coloring/compiler/PageCompiler.h"
#include "game/coloring/compiler/PageValidator.h"

#include "engine/gfx/BuiltinShaders.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/json/JsonRead.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <optional>

using namespace game::coloring::compiler;

namespace {

// Returns the exit code as well as printing, so a caller inside main can write `return Fail(...)`
// and stop there.
int Fail(const std::string& message) {
    std::cerr << "page-compiler: error: " << message << '\n';
    return 1;
}

// Turns a problem list into output and an exit code: an empty list prints ok to stdout and gives
// 0, anything else goes to stderr, one indented line per problem, and gives 1.
int Report(const std::string& what, const std::vector<std::string>& problems) {
    if (problems.empty()) {
        std::cout << what << ": ok\n";
        return 0;
    }
    std::cerr << what << ": " << problems.size() << " problem(s)\n";
    for (const auto& p : problems) std::cerr << "  " << p << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes coloring pages from line art and checks them."};
    // Exactly one subcommand must be named, so just one of the branches after parsing runs. That
    // is why they can share variables such as `content`.
    app.require_subcommand(1);

    // The options below bind to these locals by reference and parsing fills them in. An option
    // left off the command line keeps the value set here or in CompileOptions.
    std::string lines, reference, out;
    CompileOptions options;
    auto* compile = app.add_subcommand("compile", "Compile a page from a line-art PNG (and an optional colored reference PNG).");
    compile->add_option("--lines", lines, "Line art: dark lines on a light ground")->required();
    compile->add_option("--reference", reference, "Colored picture of the finished page, same size");
    compile->add_option("--out", out, "Page folder to write (page.json, main.png, mask.png, line.png)")->required();
    compile->add_option("--id", options.id, "Page id")->required();
    compile->add_option("--title", options.title, "Page title");
    compile->add_option("--min-area", options.minArea, "Smallest region kept, in pixels (default: page area / 10000)");
    compile->add_option("--min-radius", options.minRadius,
                        "Smallest inscribed radius of a kept region, in pixels (default: what a finger can tap on a phone "
                        "at the camera's largest zoom, 13 px on a 1024 page)");
    compile->add_option("--close-gaps", options.closeGaps, "Close gaps in the lines up to this many pixels wide (default 2; 0: none)");
    compile->add_option("--line-threshold", options.lineThreshold, "Ink above which a pixel is a line (0..1)");

    std::vector<std::string> folders;
    auto* validate = app.add_subcommand("validate", "Check compiled page folders.");
    validate->add_option("folders", folders, "Page folders")->required();

    std::string content, bookOut;
    std::vector<std::string> entries;
    auto* book = app.add_subcommand("book", "Write the book listing pages, blob counts read from the pages.");
    book->add_option("--content", content, "Content folder holding pages/<id>/")->required();
    book->add_option("--out", bookOut, "Book file to write")->required();
    book->add_option("entries", entries, "Pages in album order: ID:UNLOCK_LEVEL[:rewarded]")->required();

    std::string bookIn;
    auto* checkBook = app.add_subcommand("validate-book", "Check a book and every page it lists.");
    checkBook->add_option("book", bookIn, "Book file")->required();
    checkBook->add_option("--content", content, "Content folder the asset keys are relative to")->required();

    std::string previewDir, previewOut;
    int previewSize = 0;
    auto* preview = app.add_subcommand("preview", "Picture a page as finished: its artwork with the lines on top.");
    preview->add_option("folder", previewDir, "Page folder")->required();
    preview->add_option("out", previewOut, "PNG file to write")->required();
    preview->add_option("--size", previewSize, "Width and height of the picture (default: the page's)");

    // On a parse error, and also for --help, this macro prints the message and returns from main,
    // so nothing below runs with half-filled variables.
    CLI11_PARSE(app, argc, argv);

    try {
        // A subcommand converts to true when it was the one given on the command line.
        if (*compile) {
            PageCompiler::ValidateOptions(options);  // before reading any picture
            const auto lineArt = engine::gfx::Png::Load(lines);
            // Holds the reference picture for the whole branch, because Compile gets only a
            // pointer to it; without --reference that pointer is null.
            std::optional<engine::gfx::Texture2D> ref;
            if (!reference.empty()) ref = engine::gfx::Png::Load(reference);
            CompileReport report;
            const auto page = PageCompiler::Compile(lineArt, ref ? &*ref : nullptr, options, &report);
            // Saving comes after compiling, so an exception from loading or compiling leaves the
            // output folder unwritten.
            page.Save(out);
            // Warnings go to stderr and leave the exit code at 0.
            for (const auto& w : report.warnings) std::cerr << "page-compiler: warning: " << w << '\n';
            std::cout << fmt::format("{}: {} regions ({} found, {} merged), {} colors -> {}\n", options.id, page.asset.BlobCount(),
                                     report.regionsFound, report.regionsMerged, report.groups, out);
            return 0;
        }
        if (*validate) {
            int rc = 0;
            // OR-ing the codes lets the loop go on past a folder with problems and still end with
            // 1 if any had some. An exception while loading a folder ends the loop and goes to the
            // catch at the bottom.
            for (const auto& f : folders) rc |= Report(f, PageValidator::Validate(PageBundle::Load(f)));
            return rc;
        }
        if (*book) {
            std::vector<BookEntry> list;
            // Splits at the first two colons. For "cat:5:rewarded" they are at 3 and 5, so the id
            // is "cat", the level is the 5 - 3 - 1 = 1 character "5", and the flag is the rest.
            for (const auto& e : entries) {
                const auto first = e.find(':');
                if (first == std::string::npos) return Fail(fmt::format("book entry '{}' is not ID:UNLOCK_LEVEL[:rewarded]", e));
                const auto second = e.find(':', first + 1);
                const std::string id = e.substr(0, first);
                const std::string level = e.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
                // A trailing colon, as in "cat:5:", gives an empty flag and counts as not
                // rewarded. A third colon stays inside the flag, which then fails the check below.
                const std::string flag = second == std::string::npos ? "" : e.substr(second + 1);
                if (!flag.empty() && flag != "rewarded") return Fail(fmt::format("book entry '{}': unknown flag '{}'", e, flag));
                int unlock = 0;
                // stoi also throws on empty text and on values too large for an int. Catching here
                // lets the message name the entry, which the outer catch could not do.
                try {
                    unlock = std::stoi(level);
                } catch (const std::exception&) {
                    return Fail(fmt::format("book entry '{}': unlock level '{}' is not a number", e, level));
                }
                // A non-empty flag can only be "rewarded" by now, so testing for emptiness is
                // enough.
                list.push_back(BookFile::MakeEntry(content, id, unlock, !flag.empty()));
            }
            // Must come before the file is opened: opening truncates, so a list with problems
            // would otherwise wipe an existing book.
            const auto problems = BookFile::Validate(list, content);
            if (!problems.empty()) return Report(bookOut, problems);
            std::ofstream file(bookOut, std::ios::trunc);
            if (!file) return Fail("cannot write " + bookOut);
            file << BookFile::ToJson(list).dump(1) << '\n';
            std::cout << fmt::format("{}: {} pages\n", bookOut, list.size());
            return 0;
        }
        if (*preview) {
            const auto page = PageBundle::Load(previewDir);
            const int size = previewSize > 0 ? previewSize : page.asset.width;
            // A given --size makes a square whatever the page's shape: 256 on a 1024 x 768 page
            // gives 256 x 256. Zero or less keeps the page's own width and height.
            engine::gfx::RenderTexture target(size, previewSize > 0 ? size : page.asset.height);
            // The order matters: the artwork fills the target first, then the lines are blended
            // over it by their alpha.
            engine::gfx::Graphics::Blit(page.main, target);
            engine::gfx::Graphics::Blit(page.line, target, engine::gfx::Material(engine::gfx::BuiltinShaders::AlphaBlend()));
            engine::gfx::Png::Save(previewOut, engine::gfx::Graphics::ReadPixels(target));
            return 0;
        }
        if (*checkBook) {
            const nlohmann::json j = engine::JsonRead::ParseFile(bookIn, bookIn);
            return Report(bookIn, BookFile::Validate(BookFile::FromJson(j, bookIn), content));
        }
    } catch (const std::exception& e) {
        // Exceptions from any branch end here as one error line and exit code 1.
        return Fail(e.what());
    }
    return 0;
}
