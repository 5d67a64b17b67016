/*
 * Turns a line drawing, with an optional colored reference, into a complete coloring page. Compile
 * measures the ink per pixel, marks lines, flood-fills the areas between them, and folds areas too
 * small to tap into a larger neighbour. It then gives the remaining regions colors, sorts them
 * into palette groups, and writes the mask, main and line pictures. Most steps share per-pixel
 * arrays with one index (ink, comp, nearest, owner) and a region list indexed by component id, so
 * the steps depend on their order. Bad input ends in a PageCompileError that carries a reason.
 */
#include "game/coloring/compiler/PageCompiler.h"

#include "game/coloring/compiler/DistanceTransform.h"
#include "game/coloring/compiler/PageValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <unordered_map>

namespace game::coloring::compiler {

using engine::Color;
using engine::gfx::Color32;
using engine::gfx::Texture2D;

namespace {

// Used when no reference picture gives the colors: warm and cool tones that
// sit well together, assigned so that touching regions differ.
const std::array<Color32, 8> DefaultPalette = {{
    {232, 112, 82, 255}, {244, 163, 97, 255}, {233, 197, 106, 255}, {138, 186, 115, 255},
    {42, 157, 143, 255}, {84, 135, 194, 255}, {158, 120, 191, 255}, {237, 143, 171, 255},
}};

// Darkness times opacity: opaque black gives 1, white gives 0, and so does a fully transparent
// pixel of whatever color.
float Ink(Color32 p) {
    const float lum = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / 255.0f;
    return (1.0f - lum) * (p.a / 255.0f);
}

// The line picture's color at a pixel: the input's own color where it has
// alpha, else the color that drawn over white gives the input.
Color32 LineColor(Color32 p, float ink) {
    // Below half of an 8-bit step the alpha would round to nothing anyway, and the division by ink
    // further down would blow up.
    if (ink <= 0.5f / 255.0f) return {0, 0, 0, 0};
    const uint8_t alpha = Color32::ToByte(ink);
    if (p.a < 255) return {p.r, p.g, p.b, alpha};
    // Solves input = color * ink + white * (1 - ink) for the color. An opaque grey of 128 with ink
    // 127/255 gives (128/255 - 128/255) / ink = 0, which is black at roughly half alpha.
    auto unblend = [ink](uint8_t c) { return Color32::ToByte((c / 255.0f - (1.0f - ink)) / ink); };
    return {unblend(p.r), unblend(p.g), unblend(p.b), alpha};
}

// Straight-line distance in RGB with alpha left out, from 0 to about 1.73 for black against white.
// The group tolerance is measured on this scale.
float Distance(Color32 a, Color32 b) {
    const float dr = (a.r - b.r) / 255.0f, dg = (a.g - b.g) / 255.0f, db = (a.b - b.b) / 255.0f;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Hue in 0..1, saturation and value of a color, for palette order.
std::array<float, 3> Hsv(Color32 c) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        // Adding 6 before the remainder keeps pinkish reds positive: for (237, 143, 171) the
        // quotient is -28/94 = -0.30, which becomes 5.70 and, divided by 6, a hue of 0.95.
        if (mx == r) h = std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g) h = (b - r) / d + 2.0f;
        else h = (r - g) / d + 4.0f;
        h /= 6.0f;
    }
    return {h, mx > 0 ? d / mx : 0.0f, mx};
}

// One connected area, addressed by its component id. The fields fill up in stages: area during the
// fill, the best point after it, kept and mergedInto during selection, color and maskPixels last.
// mergedInto has a meaning for dropped regions alone and names a kept one.
struct Region {
    int area = 0;         // own pixels before merging
    float bestDist2 = 0;  // squared inscribed radius
    int bestIndex = -1;   // pixel of the most interior point
    bool kept = false;
    int mergedInto = -1;
    Color32 color;
    int maskPixels = 0;
};

// The paper's own ink (a grey or noisy scan) is taken off every pixel, so the
// paper turns fully transparent in the line picture instead of a grey veil:
// the paper level is the median ink of the pixels that are not lines, its
// noise four median absolute deviations (plus a little for 8-bit rounding).
void NormalisePaper(std::vector<float>& ink, float lineThreshold) {
    std::array<int, 256> histogram{};
    int paper = 0;
    auto bin = [](float v) { return std::clamp(int(v * 255.0f + 0.5f), 0, 255); };
    for (float v : ink)
        if (v <= lineThreshold) ++histogram[size_t(bin(v))], ++paper;
    // Without a pixel at or under the threshold there is no paper to measure, and the ink stays as
    // it is.
    if (paper == 0) return;
    // Returns the lowest bin at which half of the paper pixels have been seen. Both histograms
    // passed in hold exactly that number of entries.
    auto median = [&](const std::array<int, 256>& h) {
        int seen = 0;
        for (int i = 0; i < 256; ++i)
            if ((seen += h[size_t(i)]) * 2 >= paper) return i;
        return 255;
    };
    const int level = median(histogram);
    std::array<int, 256> deviations{};
    // Folds the histogram around the median: with a level of 20, bins 18 and 22 both count as a
    // deviation of 2.
    for (int i = 0; i < 256; ++i) deviations[size_t(std::abs(i - level))] += histogram[size_t(i)];
    // With a level of 20 and a median deviation of 2 the floor is (20 + 8 + 2) / 255 = 0.118.
    // Capping it at half the threshold keeps dirty paper from swallowing the lines and the divisor
    // below well above zero.
    const float floor = std::min(lineThreshold * 0.5f, (float(level) + 4.0f * float(median(deviations)) + 2.0f) / 255.0f);
    if (floor <= 0.0f) return;
    // Stretches what is left so that full ink stays at 1. Lines are tested on this rescaled ink:
    // with a floor of 0.118 and a threshold of 0.5, a pixel needs an original ink above about
    // 0.56.
    for (float& v : ink) v = std::clamp((v - floor) / (1.0f - floor), 0.0f, 1.0f);
}

}  // namespace

// The radius in picture pixels of a 19 dp tap target when the page's longer side fills 360 dp at
// double zoom. A side of 1024 gives 9.5 * 1024 / 720 = 13.5 pixels and 2048 gives 27; below a side
// of about 152 the minimum of 2 takes over.
float PageCompiler::MinTapRadius(int width, int height) {
    constexpr float viewportDp = 360.0f, maxZoom = 2.0f, tapDiameterDp = 19.0f;
    const float dpPerPixel = viewportDp * maxZoom / float(std::max(width, height));
    return std::max(2.0f, tapDiameterDp / 2.0f / dpPerPixel);
}

void PageCompiler::ValidateOptions(const CompileOptions& o) {
    // The emptiness test comes first because front() on an empty string is undefined. With no
    // slash or dot allowed, the id stays a single folder name.
    const bool idOk = !o.id.empty() && o.id.size() <= 64 && o.id.front() != '-' &&
                      std::all_of(o.id.begin(), o.id.end(), [](char c) {
                          return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
                      });
    if (!idOk)
        throw PageCompileError(PageCompileError::Reason::BadOption, fmt::format("--id '{}': a page id is 1 to 64 lowercase letters, digits, '-' or '_' "
                                           "(not starting with '-'); it names the page's folder and asset key",
                                           o.id));
    if (o.minArea < 0)
        throw PageCompileError(PageCompileError::Reason::BadOption, fmt::format("--min-area {}: must be 0 (automatic) or a number of pixels", o.minArea));
    // Written as a negated comparison so that NaN, which fails each comparison, is refused too.
    // The line threshold test does the same.
    if (!(o.minRadius >= 0.0f) || o.minRadius > 1e6f)
        throw PageCompileError(PageCompileError::Reason::BadOption, fmt::format("--min-radius {}: must be 0 (automatic) or a radius in pixels", o.minRadius));
    if (!(o.lineThreshold > 0.0f && o.lineThreshold < 1.0f))
        throw PageCompileError(PageCompileError::Reason::BadOption, fmt::format("--line-threshold {}: must lie between 0 and 1 (exclusive)", o.lineThreshold));
    if (o.closeGaps < 0 || o.closeGaps > MaxCloseGaps)
        throw PageCompileError(PageCompileError::Reason::BadOption, fmt::format("--close-gaps {}: must be 0 to {} pixels", o.closeGaps, MaxCloseGaps));
}

// Gives the k-th blob its mask color. The results are distinct for k from 0 to 4095 and repeat
// after that.
Color32 PageCompiler::MaskColor(int k) {
    // An odd stride walks all 4096 grid cells, spreading neighbours in index
    // far apart in color so the mask is easy to inspect.
    const int cell = int((uint32_t(k) * 1597u + 1000u) % 4096u);
    // The levels run from 8 to 248 in steps of 16, so no channel is 0 and a region cannot be
    // mistaken for the black "no region" color. For k = 0 the cell is 1000, whose digits 8, 14 and
    // 3 give (136, 232, 56).
    auto level = [](int i) { return uint8_t(8 + 16 * i); };
    return {level(cell % 16), level((cell / 16) % 16), level(cell / 256), 255};
}

// The reference and the report may both be null. A report is reset and filled only after the
// regions have been found and grouped, so an earlier exception leaves the caller's report
// untouched.
PageBundle PageCompiler::Compile(const Texture2D& lineArt, const Texture2D* reference, const CompileOptions& options,
                                 CompileReport* report) {
    ValidateOptions(options);
    const int w = lineArt.Width(), h = lineArt.Height();
    if (w > MaxSide || h > MaxSide)
        throw PageCompileError(PageCompileError::Reason::TooLarge, fmt::format("the line art is {}x{}; pages are at most {}x{} pixels (shown at 1024 or 2048), "
                                           "scale it down first",
                                           w, h, MaxSide, MaxSide));
    if (w < 4 || h < 4) throw PageCompileError(PageCompileError::Reason::TooSmall, fmt::format("the line art is {}x{}; a page needs at least 4x4 pixels", w, h));
    // The reference is read with the line art's pixel index, so a different size would pair the
    // wrong pixels.
    if (reference && (reference->Width() != w || reference->Height() != h))
        throw PageCompileError(PageCompileError::Reason::ReferenceSize, fmt::format("the reference picture is {}x{} but the line art is {}x{}; they must be the same size",
                                           reference->Width(), reference->Height(), w, h));
    const size_t n = size_t(w) * size_t(h);
    const auto src = lineArt.Pixels();

    std::vector<float> ink(n);
    for (size_t i = 0; i < n; ++i) ink[i] = Ink(src[i]);
    // Has to run before the lines are marked, since the threshold below applies to ink with the
    // paper taken off.
    NormalisePaper(ink, options.lineThreshold);
    std::vector<uint8_t> isLine(n);
    size_t lineCount = 0;
    for (size_t i = 0; i < n; ++i) {
        isLine[i] = ink[i] > options.lineThreshold;
        lineCount += isLine[i];
    }
    // Both extremes are refused here, so the steps below can count on at least one line pixel and
    // one light pixel.
    if (lineCount == 0)
        throw PageCompileError(PageCompileError::Reason::NoLines, "the line art has no lines: no pixel is dark enough (expected dark lines on a light ground)");
    if (lineCount == n) throw PageCompileError(PageCompileError::Reason::NoLightAreas, "the line art has no light areas to color: every pixel is dark");

    // Room around every pixel: distance to the nearest line or the picture's edge.
    const std::vector<float> dist2 = SquaredDistanceToFeatures(isLine, w, h);

    // Gaps up to closeGaps pixels are closed by growing the lines by half that
    // width while finding regions (a pixel within the grown lines is a wall);
    // the regions then grow back over the wall pixels that are not line.
    const float wall = float((options.closeGaps + 1) / 2);
    // The wall width is halved and rounded up: closeGaps 4 gives 2, and the pixels of a 4-pixel
    // gap lie 1, 2, 2 and 1 from a line, so the gap shuts, while a 5-pixel gap keeps its middle
    // open. The picture's edge counts as a line in dist2, so a strip along it becomes wall too
    // until the regions grow back.
    auto isWall = [&](size_t i) { return isLine[i] || (options.closeGaps > 0 && dist2[i] <= wall * wall); };

    // Regions: 4-connected areas between the (grown) lines.
    std::vector<int> comp(n, -1);
    std::vector<Region> regions;
    std::vector<int> stack;
    for (size_t start = 0; start < n; ++start) {
        if (isWall(start) || comp[start] >= 0) continue;
        const int id = int(regions.size());
        regions.emplace_back();
        // A pixel gets its id when it is put on the stack, not when it is taken off, so none is
        // stacked twice. The explicit stack also avoids recursion as deep as a region has pixels.
        comp[start] = id;
        stack.assign(1, int(start));
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++regions[size_t(id)].area;
            const int x = i % w, y = i / w;
            auto visit = [&](int j) {
                if (!isWall(size_t(j)) && comp[size_t(j)] < 0) {
                    comp[size_t(j)] = id;
                    stack.push_back(j);
                }
            };
            if (x > 0) visit(i - 1);
            if (x + 1 < w) visit(i + 1);
            if (y > 0) visit(i - w);
            if (y + 1 < h) visit(i + w);
        }
    }
    if (options.closeGaps > 0) {
        // Back over the wall, breadth first so that each side of a closed gap
        // takes its nearer half; never across a line.
        std::vector<int> front;
        // The search starts from the pixels of all regions at once; starting region by region
        // would let the first one take the whole gap.
        for (size_t i = 0; i < n; ++i)
            if (comp[i] >= 0) front.push_back(int(i));
        for (size_t head = 0; head < front.size(); ++head) {
            const int i = front[head];
            const int x = i % w, y = i / w;
            auto grow = [&](int j) {
                // Tests the real lines, not the wall. A light area lying wholly inside the wall
                // has no pixel to grow from and keeps -1 unless a neighbour reaches it.
                if (!isLine[size_t(j)] && comp[size_t(j)] < 0) {
                    comp[size_t(j)] = comp[size_t(i)];
                    ++regions[size_t(comp[size_t(i)])].area;
                    front.push_back(j);
                }
            };
            if (x > 0) grow(i - 1);
            if (x + 1 < w) grow(i + 1);
            if (y > 0) grow(i - w);
            if (y + 1 < h) grow(i + w);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (comp[i] < 0) continue;
        Region& r = regions[size_t(comp[i])];
        // Finds the pixel with the most room around it, which becomes the blob's center; on a tie
        // the first in scan order stays. Light pixels have a distance of at least 1, so each
        // region ends up with a valid bestIndex.
        if (dist2[i] > r.bestDist2) {
            r.bestDist2 = dist2[i];
            r.bestIndex = int(i);
        }
    }
    // The automatic minimum is a ten-thousandth of the picture but at least 4 pixels: 104 for 1024
    // x 1024, 4 for 200 x 200.
    const int minArea = options.minArea > 0 ? options.minArea : std::max(4, int(n / 10000));
    const float minRadius = options.minRadius > 0 ? options.minRadius : MinTapRadius(w, h);
    int keptCount = 0;
    for (auto& r : regions) {
        // Area alone is not enough: a long sliver can have many pixels and still no spot wide
        // enough for a finger.
        r.kept = r.area >= minArea && std::sqrt(r.bestDist2) >= minRadius;
        keptCount += r.kept;
    }
    // Beyond this point at least one region is kept. The nearest-region search relies on that, as
    // it would otherwise have nothing to start from.
    if (keptCount == 0)
        throw PageCompileError(PageCompileError::Reason::NoRegionLargeEnough, fmt::format("the line art has no region large enough to color ({} found, none with at least {} "
                                           "pixels and an inscribed radius of {} pixels)",
                                           regions.size(), minArea, minRadius));
    // MaskColor repeats after 4096 indices, so MaxRegions must not be raised above that.
    if (keptCount > MaxRegions)
        throw PageCompileError(PageCompileError::Reason::TooManyRegions, fmt::format("the line art has {} regions; a page holds at most {}", keptCount, MaxRegions));

    // Nearest kept region of every other pixel, spreading out through lines
    // and small regions (8-connected breadth-first search).
    std::vector<int> nearest(n, -1);
    std::vector<int> queue;
    queue.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (comp[i] >= 0 && regions[size_t(comp[i])].kept) {
            nearest[i] = comp[i];
            queue.push_back(int(i));
        }
    // Since there is a starting pixel and the search passes through lines, it reaches the whole
    // picture: afterwards nearest holds a kept region's id at each pixel and is used as an index
    // without a check. A diagonal step counts as one, like a straight one.
    for (size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int j = ny * w + nx;
                if (nearest[size_t(j)] < 0) {
                    nearest[size_t(j)] = nearest[size_t(i)];
                    queue.push_back(j);
                }
            }
    }

    // Small regions join the kept region most of their pixels are nearest to,
    // so the speck is painted along with it.
    int merged = 0;
    {
        // One vote per pixel of a dropped region. Such a region has at least one pixel, so its
        // vote map is not empty and best below can be dereferenced.
        std::vector<std::unordered_map<int, int>> votes(regions.size());
        for (size_t i = 0; i < n; ++i)
            if (comp[i] >= 0 && !regions[size_t(comp[i])].kept) ++votes[size_t(comp[i])][nearest[i]];
        for (size_t r = 0; r < regions.size(); ++r) {
            if (regions[r].kept) continue;
            // On equal votes the lower region id wins. Without that rule the result would hang on
            // the hash map's iteration order, and the same drawing could compile differently.
            const auto best = std::max_element(votes[r].begin(), votes[r].end(), [](const auto& a, const auto& b) {
                return a.second < b.second || (a.second == b.second && a.first > b.first);
            });
            regions[r].mergedInto = best->first;
            ++merged;
        }
    }

    // Final region of every pixel (-1: no region).
    std::vector<int> owner(n, -1);
    for (size_t i = 0; i < n; ++i) {
        if (comp[i] >= 0) {
            const Region& r = regions[size_t(comp[i])];
            // One step is enough, because votes name kept regions and so a merge cannot lead to
            // another merged region.
            owner[i] = r.kept ? comp[i] : r.mergedInto;
        } else if (ink[i] < options.fringeInk) {
            // The pale edge of a line joins the nearest region, so the mask reaches under the soft
            // border. Darker line pixels stay at -1.
            owner[i] = nearest[i];
        }
        // Counts merged specks and fringe as well, unlike area, which holds the region's own
        // pixels. The stored area size is taken from this number.
        if (owner[i] >= 0) ++regions[size_t(owner[i])].maskPixels;
    }

    std::vector<int> kept;
    for (size_t r = 0; r < regions.size(); ++r)
        if (regions[r].kept) kept.push_back(int(r));

    // Region colors.
    if (reference) {
        // The most common color of the region's own pixels (5 bits a channel),
        // averaged within that bucket: robust against soft edges.
        struct Bucket {
            int count = 0;
            uint64_t r = 0, g = 0, b = 0;
        };
        std::vector<std::unordered_map<uint32_t, Bucket>> buckets(regions.size());
        const auto ref = reference->Pixels();
        for (size_t i = 0; i < n; ++i) {
            // Lines and merged specks are left out, so their colors cannot sway the region's
            // color.
            if (comp[i] < 0 || !regions[size_t(comp[i])].kept) continue;
            const Color32 p = ref[i];
            // The key packs the top five bits of each channel: (200, 100, 50) becomes 25, 12 and
            // 6, and nearly equal shades share a bucket.
            auto& bucket = buckets[size_t(comp[i])][uint32_t(p.r >> 3) | (uint32_t(p.g >> 3) << 5) | (uint32_t(p.b >> 3) << 10)];
            ++bucket.count;
            bucket.r += p.r;
            bucket.g += p.g;
            bucket.b += p.b;
        }
        for (int r : kept) {
            const auto& map = buckets[size_t(r)];
            // Ties go to the lower key, again to stay independent of the map's order.
            const auto best = std::max_element(map.begin(), map.end(), [](const auto& a, const auto& b) {
                return a.second.count < b.second.count || (a.second.count == b.second.count && a.first > b.first);
            });
            const Bucket& bk = best->second;
            // Adding half the count rounds to the nearest value: a sum of 401 over 2 pixels gives
            // 201. A kept region has pixels, so the count is not zero.
            regions[size_t(r)].color = {uint8_t((bk.r + bk.count / 2) / bk.count), uint8_t((bk.g + bk.count / 2) / bk.count),
                                        uint8_t((bk.b + bk.count / 2) / bk.count), 255};
        }
    } else {
        // Neighbours across a line: pixels side by side whose nearest regions differ.
        std::vector<std::set<int>> adjacent(regions.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = nearest[size_t(y) * w + size_t(x)];
                // Looking right and down is enough to meet each side-by-side pair once; the link
                // is stored in both directions.
                if (x + 1 < w) {
                    const int b = nearest[size_t(y) * w + size_t(x + 1)];
                    if (a != b) adjacent[size_t(a)].insert(b), adjacent[size_t(b)].insert(a);
                }
                if (y + 1 < h) {
                    const int b = nearest[size_t(y + 1) * w + size_t(x)];
                    if (a != b) adjacent[size_t(a)].insert(b), adjacent[size_t(b)].insert(a);
                }
            }
        std::vector<int> order = kept;
        // Large regions choose first, while few of their neighbours have a color. Equal areas keep
        // their scan order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return regions[size_t(a)].area > regions[size_t(b)].area; });
        std::vector<int> assigned(regions.size(), -1);
        std::array<int, DefaultPalette.size()> uses{};
        for (int r : order) {
            std::array<bool, DefaultPalette.size()> taken{};
            for (int nb : adjacent[size_t(r)])
                if (assigned[size_t(nb)] >= 0) taken[size_t(assigned[size_t(nb)])] = true;
            int pick = -1;
            // Takes the least used color that no neighbour has, and the earlier one on a tie, so
            // the palette is spread over the page.
            for (size_t c = 0; c < DefaultPalette.size(); ++c)
                if (!taken[c] && (pick < 0 || uses[c] < uses[size_t(pick)])) pick = int(c);
            // When the neighbours already use all eight colors, the least used one is taken, and
            // then two touching regions do share a color.
            if (pick < 0) pick = int(std::min_element(uses.begin(), uses.end()) - uses.begin());
            assigned[size_t(r)] = pick;
            ++uses[size_t(pick)];
            regions[size_t(r)].color = DefaultPalette[size_t(pick)];
        }
    }

    // Palette: regions of (nearly) one color form a group, seeded by the largest.
    struct Group {
        Color32 color;
        std::vector<int> members;
    };
    std::vector<Group> groups;
    {
        std::vector<int> bySize = kept;
        std::stable_sort(bySize.begin(), bySize.end(), [&](int a, int b) { return regions[size_t(a)].area > regions[size_t(b)].area; });
        // Regions are compared with the color of the group's first member, not with an average, so
        // a chain of slightly different shades cannot drag a group away from its start. home is
        // set anew for each region because adding a group can move the others in memory.
        for (int r : bySize) {
            Group* home = nullptr;
            for (auto& g : groups)
                if (Distance(g.color, regions[size_t(r)].color) < options.groupTolerance) {
                    home = &g;
                    break;
                }
            if (!home) home = &groups.emplace_back(Group{regions[size_t(r)].color, {}});
            home->members.push_back(r);
        }
    }
    auto centerOf = [&](int r) { return regions[size_t(r)].bestIndex; };
    // Rows count upwards from the bottom, hence the larger y first. Two regions cannot have the
    // same center pixel, so the order is fully determined.
    for (auto& g : groups)
        std::sort(g.members.begin(), g.members.end(), [&](int a, int b) {
            const int ya = centerOf(a) / w, yb = centerOf(b) / w;
            return ya != yb ? ya > yb : centerOf(a) % w < centerOf(b) % w;  // top row first, then left to right
        });
    // Greys, meaning a saturation under 0.15, come first from light to dark, followed by the
    // colors by hue. Hue says little for a near-grey, so mixing the two would scatter them. Groups
    // that compare equal keep the larger seed first.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const auto ha = Hsv(a.color), hb = Hsv(b.color);
        const bool grayA = ha[1] < 0.15f, grayB = hb[1] < 0.15f;
        if (grayA != grayB) return grayA;
        if (grayA) return ha[2] > hb[2];
        return ha[0] < hb[0];
    });

    CompileReport local;
    CompileReport& rep = report ? *report : local;
    rep = {};
    // Counts the regions before merging, so it equals the kept ones plus regionsMerged.
    rep.regionsFound = int(regions.size());
    rep.regionsMerged = merged;
    rep.singleRegion = keptCount == 1;
    if (keptCount == 1)
        rep.warnings.push_back(regions.size() == 1
                                   ? "the line art has no closed region: the whole page is one region (are the lines closed?)"
                                   : fmt::format("only one of the {} regions is large enough to tap; the page has a single region",
                                                 regions.size()));
    else if (merged * 2 > int(regions.size()))
        rep.warnings.push_back(fmt::format("{} of {} regions were too small to tap (inscribed radius under {:.1f} px or area "
                                           "under {} px) and were merged into neighbours",
                                           merged, regions.size(), minRadius, minArea));

    // Assemble the asset in canonical order; a group over the highlight limit is split.
    PageBundle page;
    page.asset.id = options.id;
    page.asset.title = options.title;
    page.asset.width = w;
    page.asset.height = h;
    std::vector<Color32> maskOf(regions.size());
    // Runs on across groups and splits, so the mask colors follow the palette's canonical order.
    int k = 0;
    const float extent = float(std::max(w, h));
    for (const auto& g : groups) {
        if (g.members.size() > size_t(MaxBlobsPerGroup))
            rep.warnings.push_back(fmt::format("color #{:02x}{:02x}{:02x} has {} regions; split into groups of at most {}",
                                               g.color.r, g.color.g, g.color.b, g.members.size(), MaxBlobsPerGroup));
        // Cuts the member list into consecutive pieces with the same representing color: under a
        // limit of 10, 25 regions would give groups of 10, 10 and 5.
        for (size_t first = 0; first < g.members.size(); first += MaxBlobsPerGroup) {
            BlobGroupAsset group;
            group.representingColor = g.color.ToColor();
            for (size_t m = first; m < std::min(g.members.size(), first + MaxBlobsPerGroup); ++m) {
                const int r = g.members[m];
                const Region& region = regions[size_t(r)];
                maskOf[size_t(r)] = MaskColor(k++);
                BlobAsset blob;
                blob.maskColor = maskOf[size_t(r)].ToColor();
                const int bx = region.bestIndex % w, by = region.bestIndex / w;
                // Half a pixel is added to point at the pixel's middle: column 0 of a 4-pixel-wide
                // page lies at 0.125, not at the edge.
                blob.centerPosition = {(float(bx) + 0.5f) / float(w), (float(by) + 0.5f) / float(h)};
                // Center and radius come from the region's own shape, so specks merged into it do
                // not move them.
                blob.centerPositionRemoteness = std::sqrt(region.bestDist2) / extent;
                blob.areaSize = float(region.maskPixels) / float(n);
                group.blobs.push_back(blob);
            }
            page.asset.palette.push_back(std::move(group));
        }
    }
    rep.groups = int(page.asset.palette.size());

    // Pictures.
    const Color32 none = Color32::FromColor(NoRegionMaskColor);
    page.mask = Texture2D(w, h);
    page.main = Texture2D(w, h);
    page.line = Texture2D(w, h);
    auto mask = page.mask.Pixels();
    auto main = page.main.Pixels();
    auto line = page.line.Pixels();
    const auto ref = reference ? reference->Pixels() : std::span<const Color32>();
    for (size_t i = 0; i < n; ++i) {
        // Pixels without an owner get the "no region" color, which MaskColor does not produce.
        mask[i] = owner[i] >= 0 ? maskOf[size_t(owner[i])] : none;
        // Inside regions the artwork is the reference itself; under lines it is
        // the flat color of the nearest region, so no line shadow shows through.
        if (reference && comp[i] >= 0) {
            // Alpha is forced to opaque, so a reference with transparent spots leaves no holes in
            // the artwork.
            main[i] = ref[i];
            main[i].a = 255;
        } else {
            // Without a reference this branch paints the whole picture. It uses the region's own
            // color, which may differ slightly from the representing color of its group.
            main[i] = regions[size_t(nearest[i])].color;
        }
        // Takes its color from the untouched input but its opacity from the cleaned ink, so the
        // paper's tint disappears while colored lines keep their hue.
        line[i] = LineColor(src[i], ink[i]);
    }

    // The result goes through the same validator as a page loaded from disk, so a page it objects
    // to is not returned. All of the problems are put into one message.
    const auto problems = PageValidator::Validate(page);
    if (!problems.empty())
        throw PageCompileError(PageCompileError::Reason::Invalid, fmt::format("the compiled page '{}' is invalid:\n  {}", options.id, fmt::join(problems, "\n  ")));
    return page;
}

}  // namespace game::coloring::compiler
