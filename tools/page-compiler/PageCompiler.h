#pragma once
// Turns a line-art picture (dark lines on a light ground) and, optionally, a
// colored reference of the finished artwork into a complete coloring page.
#include "page-compiler/PageAsset.h"

#include "engine/base/Exceptions.h"

#include <string>
#include <vector>

namespace pagecompiler {

class PageCompileError : public engine::ContentException {
public:
    using engine::ContentException::ContentException;
};

struct CompileOptions {
    std::string id = "page";
    std::string title = "Page";
    // Ink (darkness times alpha, 0..1) above which a pixel is part of a line.
    float lineThreshold = 0.5f;
    // Line pixels fainter than this join their nearest region in the mask, so
    // the soft edge of a line shows the region's color once it is painted.
    float fringeInk = 0.9f;
    // Regions smaller than this many pixels are merged into a neighbour;
    // 0 means width * height / 10000, at least 4.
    int minArea = 0;
    // Regions whose widest inscribed circle has a smaller radius (pixels) are
    // merged too: slivers between close lines cannot be tapped.
    float minRadius = 2.0f;
    // Region colors closer than this (RGB, 0..1) share one palette color.
    float groupTolerance = 0.04f;
};

struct CompileReport {
    int regionsFound = 0;
    int regionsMerged = 0;
    int groups = 0;
    std::vector<std::string> warnings;
};

class PageCompiler {
public:
    static constexpr int MaxBlobsPerGroup = 32;
    static constexpr int MaxRegions = 4096;

    // Fails with a PageCompileError whose message says what is wrong with the input.
    static PageBundle Compile(const engine::gfx::Texture2D& lineArt, const engine::gfx::Texture2D* reference,
                              const CompileOptions& options, CompileReport* report = nullptr);

    // The k-th mask color: opaque, on the 8-bit grid, at least 16/255 apart per
    // channel step from every other one and far from black.
    static engine::gfx::Color32 MaskColor(int k);
};

}  // namespace pagecompiler
