/*
 * Compares a page's pictures with its palette and returns the mismatches as text instead of
 * throwing. A wrong page size or picture size ends the run at once, because the later steps index
 * the mask by the page's width and height. The palette is then flattened into one list of blobs,
 * and that list index ties together the color checks, the pixel counts and the messages. One pass
 * over the mask counts pixels by color, and those counts must be complete before the stored areas
 * can be judged.
 */
#include "game/coloring/compiler/PageValidator.h"

#include "game/coloring/compiler/PageCompiler.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_map>

namespace game::coloring::compiler {

using engine::Color;
using engine::gfx::Color32;

namespace {

// Alpha counts as a fourth axis. A difference of 5/255 in one channel alone gives 0.0196, under
// MinMaskDistance; 6/255 gives 0.0235 and passes.
float Distance(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

// NaN fails the range tests and so is rejected. The 0.01 absorbs float rounding: 128/255 passes,
// while 0.5 lands on 127.5 and fails.
bool OnByteGrid(const Color& c) {
    auto on = [](float v) { return v >= 0 && v <= 1 && std::abs(v * 255.0f - std::round(v * 255.0f)) < 0.01f; };
    return on(c.r) && on(c.g) && on(c.b) && on(c.a);
}

std::string Hex(const Color& c) {
    const Color32 p = Color32::FromColor(c);
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", p.r, p.g, p.b, p.a);
}

}  // namespace

std::vector<std::string> PageValidator::Validate(const PageBundle& page) {
    std::vector<std::string> problems;
    const PageAsset& a = page.asset;
    const int w = a.width, h = a.height;

    if (w <= 0 || h <= 0) problems.push_back(fmt::format("the page size {}x{} is empty", w, h));
    const std::pair<const char*, const engine::gfx::Texture2D*> pictures[] = {
        {"main", &page.main}, {"mask", &page.mask}, {"line", &page.line}};
    for (const auto& [name, tex] : pictures)
        if (tex->Width() != w || tex->Height() != h)
            problems.push_back(fmt::format("the {} picture is {}x{} but the page is {}x{}", name, tex->Width(), tex->Height(), w, h));
    if (!problems.empty()) return problems;

    if (a.palette.empty()) problems.push_back("the palette is empty");
    // Both numbers count from 1 for the messages, so subtract 1 before indexing the palette.
    // refs[i] and colors[i] must keep describing the same blob.
    struct Ref {
        int group, index, blob;
    };
    std::vector<Ref> refs;
    std::vector<Color> colors;
    for (size_t g = 0; g < a.palette.size(); ++g) {
        const auto& group = a.palette[g];
        if (group.blobs.empty()) problems.push_back(fmt::format("group {} has no blobs", g + 1));
        if (group.blobs.size() > size_t(PageCompiler::MaxBlobsPerGroup))
            problems.push_back(fmt::format("group {} has {} blobs; the highlight handles at most {}", g + 1, group.blobs.size(),
                                           PageCompiler::MaxBlobsPerGroup));
        for (size_t b = 0; b < group.blobs.size(); ++b) {
            refs.push_back({int(g) + 1, int(b) + 1, int(colors.size())});
            colors.push_back(group.blobs[b].maskColor);
        }
    }
    // The blob number counts from 0, unlike the other two: the first is "blob 0 (group 1, #1)".
    auto name = [&](size_t i) { return fmt::format("blob {} (group {}, #{})", i, refs[i].group, refs[i].index); };

    for (size_t i = 0; i < colors.size(); ++i) {
        if (!OnByteGrid(colors[i]))
            problems.push_back(fmt::format("{}: mask color {} is not an 8-bit color", name(i), Hex(colors[i])));
        // The mask count skips no-region pixels, and AnimatedBrush takes a clear color to mean the
        // whole canvas, so a blob can use neither.
        for (const Color& reserved : {NoRegionMaskColor, Color::Clear()})
            if (Distance(colors[i], reserved) < MinMaskDistance)
                problems.push_back(fmt::format("{}: mask color {} is too close to the reserved color {}", name(i), Hex(colors[i]), Hex(reserved)));
        // Starting at i + 1 reports a pair once. The work grows with the square of the blob count:
        // 4096 blobs make about 8.4 million comparisons.
        for (size_t j = i + 1; j < colors.size(); ++j)
            if (Distance(colors[i], colors[j]) < MinMaskDistance)
                problems.push_back(fmt::format("{} and {}: mask colors {} and {} are only {:.4f} apart (need {})", name(i), name(j),
                                               Hex(colors[i]), Hex(colors[j]), Distance(colors[i], colors[j]), MinMaskDistance));
    }

    // Every mask pixel is a blob's color or the no-region color.
    std::unordered_map<uint32_t, int> byPixel;
    // The lookup is exact, without tolerance. When two blobs share a color, emplace keeps the
    // first, so the second counts no pixels and is also reported as missing from the mask.
    for (size_t i = 0; i < colors.size(); ++i) byPixel.emplace(Color32::FromColor(colors[i]).Packed(), int(i));
    const uint32_t none = Color32::FromColor(NoRegionMaskColor).Packed();
    std::vector<long> counts(colors.size(), 0);
    long stray = 0;
    int strayX = 0, strayY = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = page.mask.Row(y)[x].Packed();
            if (p == none) continue;
            auto it = byPixel.find(p);
            if (it != byPixel.end()) {
                ++counts[size_t(it->second)];
            } else if (stray++ == 0) {
                strayX = x;
                strayY = y;
            }
        }
    if (stray > 0)
        problems.push_back(fmt::format("the mask has {} pixels of no blob's color (first at x {}, y {} from the bottom)", stray, strayX, strayY));

    const double total = double(w) * double(h);
    for (size_t i = 0; i < colors.size(); ++i) {
        const BlobAsset& blob = a.palette[size_t(refs[i].group - 1)].blobs[size_t(refs[i].index - 1)];
        // Without pixels, the area and center checks would only repeat this problem.
        if (counts[i] == 0) {
            problems.push_back(fmt::format("{}: mask color {} appears nowhere in the mask", name(i), Hex(colors[i])));
            continue;
        }
        const double area = double(counts[i]) / total;
        // On a 1024x1024 page, a region of 10000 pixels may be off by about two pixels: one from
        // the fixed term, one from the relative term.
        if (std::abs(blob.areaSize - area) > 1e-6 + 1e-4 * area)
            problems.push_back(fmt::format("{}: area {} does not match its {} mask pixels ({})", name(i), blob.areaSize, counts[i], area));
        const float u = blob.centerPosition.x, v = blob.centerPosition.y;
        // Written as a negation so that NaN lands here too. The strict bounds keep the pixel
        // lookup below inside the mask.
        if (!(u > 0 && u < 1 && v > 0 && v < 1)) {
            problems.push_back(fmt::format("{}: center ({}, {}) is outside the page", name(i), u, v));
        } else {
            const Color32 at = page.mask.GetPixel32(int(u * float(w)), int(v * float(h)));
            if (at != Color32::FromColor(colors[i]))
                problems.push_back(fmt::format("{}: center ({}, {}) lies outside its region", name(i), u, v));
        }
        // Infinity passes the first test, hence the second.
        if (!(blob.centerPositionRemoteness > 0) || !std::isfinite(blob.centerPositionRemoteness))
            problems.push_back(fmt::format("{}: remoteness {} is not positive", name(i), blob.centerPositionRemoteness));
    }

    bool anyLine = false;
    for (Color32 p : page.line.Pixels())
        if (p.a > 0) {
            anyLine = true;
            break;
        }
    if (!anyLine) problems.push_back("the line picture is fully transparent");
    return problems;
}

}  // namespace game::coloring::compiler
