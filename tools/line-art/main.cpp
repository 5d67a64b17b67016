// line-art: draws the line art and the colored reference of the shipped
// coloring pages, for the page compiler to turn into pages.
#include "line-art/Designs.h"

#include "engine/gfx/Png.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <iostream>

// Parses the options, then builds, renders and saves each selected design as a pair of PNG files
// in the output folder. Listing returns before anything is drawn. Missing options, an unmatched id
// and standard exceptions all end with a message on stderr and exit code 1; pairs saved before an
// exception stay on disk.
int main(int argc, char** argv) {
    CLI::App app{"Draws coloring-page line art and colored references."};
    std::string design, outDir;
    int size = 1024;
    bool list = false;
    app.add_flag("--list", list, "List the designs");
    app.add_option("--design", design, "Design id, or 'all'");
    app.add_option("--out", outDir, "Folder for <id>-lines.png and <id>-reference.png");
    app.add_option("--size", size, "Picture size in pixels (square)")->check(CLI::Range(64, 4096));
    // The macro itself returns from main on a parse error or after printing help.
    CLI11_PARSE(app, argc, argv);

    const auto& designs = lineart::AllDesigns();
    if (list) {
        for (const auto& d : designs) std::cout << d.id << '\t' << d.title << '\n';
        return 0;
    }
    // Checked by hand rather than marked required in CLI11, so that --list works on its own.
    if (design.empty() || outDir.empty()) {
        std::cerr << "line-art: error: --design and --out are required (see --help)\n";
        return 1;
    }
    try {
        std::filesystem::create_directories(outDir);
        bool found = false;
        for (const auto& d : designs) {
            if (design != "all" && design != d.id) continue;
            found = true;
            // Rendered with the default frame, so each page gets a border line.
            const auto out = d.build().Render(size);
            const std::filesystem::path dir(outDir);
            engine::gfx::Png::Save(dir / (d.id + "-lines.png"), out.lines);
            engine::gfx::Png::Save(dir / (d.id + "-reference.png"), out.reference);
            std::cout << fmt::format("{}: {}x{} -> {}\n", d.id, size, size, outDir);
        }
        if (!found) {
            std::cerr << "line-art: error: no design '" << design << "' (see --list)\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "line-art: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
