#pragma once
// Turns a line-art picture (dark lines on a light ground) and, optionally, a
// colored reference of the finished artwork into a complete coloring page.
#include "game/coloring/compiler/PageAsset.h"

#include "engine/base/Exceptions.h"

#include <string>
#include <vector>

namespace game::coloring::compiler {

class PageCompileError : public engine::ContentException {
public:
    // What is wrong, for callers that explain it in their own words.
    enum class Reason { BadOption, TooLarge, TooSmall, ReferenceSize, NoLines, NoLightAreas, NoRegionLargeEnough, TooManyRegions, Invalid };

    PageCompileError(Reason reason, const std::string& message) : engine::ContentException(message), reason_(reason) {}
    Reason GetReason() const { return reason_; }

private:
    Reason reason_;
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
    // merged too: they cannot be tapped. 0 means MinTapRadius of the page.
    float minRadius = 0.0f;
    // Region colors closer than this (RGB, 0..1) share one palette color.
    float groupTolerance = 0.04f;
    // Gaps in the lines up to this many pixels wide are closed, so that regions
    // of scanned or hand-drawn art do not leak into each other. 0: none.
    int closeGaps = 2;
};

struct CompileReport {
    int regionsFound = 0;
    int regionsMerged = 0;
    int groups = 0;
    // Only one region is left to color (lines that close nothing, or every
    // other region too small); such a page compiles, with a warning.
    bool singleRegion = false;
    std::vector<std::string> warnings;
};

class PageCompiler {
public:
    static constexpr int MaxBlobsPerGroup = 32;
    static constexpr int MaxRegions = 4096;
    // Pages are shown at 1024 or 2048; larger inputs would only cost memory
    // (about 50 bytes a pixel while compiling), so they are refused.
    static constexpr int MaxSide = 4096;
    static constexpr int MaxCloseGaps = 32;

    // The smallest inscribed radius (pixels) of a region a finger can hit on a
    // phone at the camera's largest zoom: the page fills a viewport about
    // 360 dp wide at scale 1, the camera zooms to 2, and a region needs a
    // circle about 19 dp (3 mm) across to be hit reliably: 13 px on a 1024 page.
    static float MinTapRadius(int width, int height);

    // Fails with a PageCompileError naming the bad option.
    static void ValidateOptions(const CompileOptions& options);

    // Fails with a PageCompileError whose message says what is wrong with the input.
    static PageBundle Compile(const engine::gfx::Texture2D& lineArt, const engine::gfx::Texture2D* reference,
                              const CompileOptions& options, CompileReport* report = nullptr);

    // The k-th mask color: opaque, on the 8-bit grid, at least 16/255 apart per
    // channel step from every other one and far from black.
    static engine::gfx::Color32 MaskColor(int k);
};

}  // namespace game::coloring::compiler
