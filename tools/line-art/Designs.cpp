/*
 * Builds line-art pictures as stacks of shapes on a canvas of about 1000 by 1000 units with y
 * pointing down. Each builder makes a Scene with a background color, adds layers from back to
 * front and returns it; later shapes cover earlier ones, so the order of calls is part of the
 * drawing. A layer can also get colorAt, which picks a color per point, and inner, which gives the
 * distance to the nearest line inside the shape. These two have to agree on where the borders lie.
 * The list at the end pairs the builders with ids and titles.
 */
#include "line-art/Designs.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace lineart {

namespace {

constexpr float Pi = float(M_PI);
constexpr P C{500, 500};
// Reaches 10 units past the canvas on each side, for layers that need no tighter bounds.
constexpr Box All{-10, -10, 1010, 1010};

float Rad(float degrees) { return degrees * Pi / 180.0f; }
// With y down, growing angles turn clockwise: Polar(C, 100, Rad(90)) is (500, 600), below the
// center, and -90 degrees points up.
P Polar(P c, float r, float a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }
float Len(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }

void AddPolygon(Scene& s, const std::vector<P>& pts, Color32 color) { s.Add(Polygon(pts), BoundsOf(pts), color); }
void AddCircle(Scene& s, P c, float r, Color32 color) { s.Add(Circle(c, r), BoundsOf(c, r), color); }
void AddEllipse(Scene& s, P c, float rx, float ry, float angle, Color32 color) {
    // The larger radius bounds the ellipse at any angle, so the box need not follow the rotation:
    // radii 178 and 130 give a circle of 178.
    const float r = std::max(rx, ry);
    s.Add(Ellipse(c, rx, ry, angle), BoundsOf(c, r), color);
}
void AddBox(Scene& s, P c, float hw, float hh, float radius, Color32 color, float angle = 0) {
    // A turned box reaches at most hypot(hw, hh) from its center, which hw or hh plus the larger
    // of the two covers. At angle 0 only the margin of 8 is added: hw 14 around x 500 gives 478 to
    // 522.
    const float r = angle == 0 ? 0 : std::max(hw, hh);
    s.Add(RoundedBox(c, hw, hh, radius, angle), Box{c.x - hw - r - 8, c.y - hh - r - 8, c.x + hw + r + 8, c.y + hh + r + 8}, color);
}

// A flower of `n` petals around `c`.
void Flower(Scene& s, P c, int n, float length, float width, float rotation, Color32 petal, Color32 heart, float heartR) {
    // Petals are spread evenly, 72 degrees apart for n = 5. The heart comes last, so it covers the
    // middle where they meet.
    for (int i = 0; i < n; ++i) AddPolygon(s, Petal(c, length, width, rotation + 2 * Pi * float(i) / float(n)), petal);
    AddCircle(s, c, heartR, heart);
}

// Built from the rim inward: each smaller disc hides the inner part of the ring before it, so
// moving a disc up in the order would bury it.
Scene MandalaBloom() {
    Scene s(Hex(0xFFF3E0));
    s.SetLineWidth(5);
    for (P corner : {P{0, 0}, P{1000, 0}, P{0, 1000}, P{1000, 1000}}) {
        AddCircle(s, corner, 150, Hex(0xE9C46A));
        AddCircle(s, corner, 85, Hex(0x2A9D8F));
    }
    AddCircle(s, C, 470, Hex(0x2A9D8F));
    // Half a step of 11.25 degrees turns these beads between the petals, which sit at multiples of
    // 22.5. At radius 432 and size 20 they span 412 to 452, inside the disc of 470.
    for (int i = 0; i < 16; ++i) AddCircle(s, Polar(C, 432, Rad(11.25f + 22.5f * float(i))), 20, Hex(0xF4A261));
    for (int i = 0; i < 16; ++i) AddPolygon(s, Petal(Polar(C, 270, Rad(22.5f * float(i))), 170, 95, Rad(22.5f * float(i))), Hex(0xE9C46A));
    AddCircle(s, C, 300, Hex(0xF4A261));
    for (int i = 0; i < 12; ++i) AddPolygon(s, Petal(Polar(C, 130, Rad(15 + 30.0f * float(i))), 150, 80, Rad(15 + 30.0f * float(i))), Hex(0xE76F51));
    AddCircle(s, C, 150, Hex(0x264653));
    for (int i = 0; i < 8; ++i) AddCircle(s, Polar(C, 100, Rad(45.0f * float(i))), 28, Hex(0xE9C46A));
    AddCircle(s, C, 55, Hex(0xF4A261));
    AddCircle(s, C, 24, Hex(0xE76F51));
    return s;
}

Scene MandalaStar() {
    Scene s(Hex(0xF8F1FF));
    s.SetLineWidth(5);
    // Added before the disc of radius 440, which hides their inner halves and leaves a scalloped
    // rim reaching out to 496.
    for (int i = 0; i < 16; ++i) AddCircle(s, Polar(C, 448, Rad(22.5f * float(i))), 48, Hex(0xBDB2FF));
    AddCircle(s, C, 440, Hex(0xA0C4FF));
    for (int i = 0; i < 8; ++i) AddCircle(s, Polar(C, 340, Rad(22.5f + 45.0f * float(i))), 24, Hex(0xFDFFB6));
    AddPolygon(s, Star(C, 420, 250, 8, Rad(-90)), Hex(0xFFC6FF));
    AddCircle(s, C, 235, Hex(0x9BF6FF));
    AddPolygon(s, Star(C, 225, 150, 12, Rad(-90 + 15)), Hex(0xCAFFBF));
    AddPolygon(s, RegularPolygon(C, 140, 8, Rad(22.5f)), Hex(0xFDFFB6));
    AddPolygon(s, Star(C, 128, 68, 6, Rad(-90)), Hex(0xFFADAD));
    AddCircle(s, C, 42, Hex(0xFFD6A5));
    for (P corner : {P{60, 60}, P{940, 60}, P{60, 940}, P{940, 940}}) AddPolygon(s, Star(corner, 45, 20, 4, Rad(-90)), Hex(0xFFC6FF));
    return s;
}

// Stained glass: an arched window of irregular panes.
Scene StainedGlass() {
    Scene s(Hex(0xE8DCC8));
    s.SetLineWidth(6);
    // The box's top edge is at y 330, the circle's center, and both are 330 to each side, so they
    // join into a round-headed window. Panes use an inset of 28, which leaves that much of the
    // brown shape as a frame.
    auto arch = [](float inset) {
        return Union({RoundedBox({500, 640}, 330 - inset, 310 - inset), Circle({500, 330}, 330 - inset)});
    };
    s.Add(arch(0), All, Hex(0x6D4C41));

    // Panes: a jittered grid of sites, colored from a jewel palette.
    static const std::vector<P> sites = [] {
        // The fixed seed gives the same panes on each run of a build. Both coordinates draw from
        // one sequence, so a change to the loops or to the number of draws moves the sites that
        // follow.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> jitter(-38, 38);
        std::vector<P> v;
        // Site i is in row i / 6, column i % 6. Jitter of at most 38 each way leaves neighbors at
        // least 34 apart in one direction, so no two sites coincide and the division in nearestTwo
        // cannot hit zero.
        for (int gy = 0; gy < 9; ++gy)
            for (int gx = 0; gx < 6; ++gx) v.push_back({220 + 112.0f * float(gx) + jitter(rng), 60 + 110.0f * float(gy) + jitter(rng)});
        return v;
    }();
    static const Color32 jewels[] = {Hex(0x1F4E9E), Hex(0xC0392B), Hex(0xD4A017), Hex(0x1C8C6E), Hex(0x7B2D8B), Hex(0x2E86C1), Hex(0xE67E22)};
    // Finds the site nearest to p, then the distance from p to the closest border of that site's
    // cell. It takes two passes because the border formula needs the final nearest site.
    auto nearestTwo = [](P p, int& first, float& edge) {
        float d1 = 1e18f;
        first = 0;
        for (size_t i = 0; i < sites.size(); ++i) {
            const P d = p - sites[i];
            const float dd = d.x * d.x + d.y * d.y;
            if (dd < d1) d1 = dd, first = int(i);
        }
        edge = 1e9f;
        for (size_t j = 0; j < sites.size(); ++j) {
            if (int(j) == first) continue;
            const P d = p - sites[j];
            const float dd = d.x * d.x + d.y * d.y;
            // This is the distance to the line midway between the two sites. With sites at 0 and
            // 100 and p at 30 it is (4900 - 900) / 200 = 20, as the border is at 50. The minimum
            // runs over all other sites, since the second nearest need not own the closest border.
            edge = std::min(edge, (dd - d1) / (2 * Len(sites[j] - sites[size_t(first)])));
        }
    };
    Layer& panes = s.Add(arch(28), All, Hex(0xFFFFFF));
    // Copies nearestTwo because the function stays with the layer after this builder returns;
    // sites and jewels are static for the same reason. The white passed to Add gives way to these
    // colors.
    panes.colorAt = [nearestTwo](P p) {
        int i;
        float e;
        nearestTwo(p, i, e);
        // Gives grid neighbors different colors, diagonals included: a step right adds 5 modulo 7,
        // a step down adds 3. Site 8 gets 41 % 7 = 6, site 9 gets 4 and site 14 gets 2.
        return jewels[(i * 5 + i / 6) % 7];
    };
    panes.inner = [nearestTwo](P p) {
        int i;
        float e;
        nearestTwo(p, i, e);
        return e;
    };
    AddCircle(s, {500, 330}, 120, Hex(0xF1C40F));
    AddPolygon(s, Star({500, 330}, 100, 55, 8, Rad(-90)), Hex(0xE74C3C));
    AddCircle(s, {500, 330}, 32, Hex(0xF1C40F));
    AddBox(s, {500, 965}, 400, 28, 6, Hex(0x8D6E63));
    return s;
}

// Rose window: rings of colored sectors.
Scene RoseWindow() {
    Scene s(Hex(0xD7CCC8));
    s.SetLineWidth(5);
    for (P corner : {P{75, 75}, P{925, 75}, P{75, 925}, P{925, 925}}) {
        AddCircle(s, corner, 60, Hex(0x1F4E9E));
        AddCircle(s, corner, 28, Hex(0xD4A017));
    }
    AddCircle(s, C, 480, Hex(0x6D4C41));
    // Ring k lies between rings[k] and rings[k + 1] and is cut into sectors[k] parts. The tables
    // are static, so the stored functions can use them after the builder returns.
    static const float rings[] = {0, 120, 250, 360, 452};
    static const int sectors[] = {1, 8, 16, 24};
    static const Color32 glass[] = {Hex(0x1F4E9E), Hex(0xC0392B), Hex(0xD4A017), Hex(0x1C8C6E), Hex(0x7B2D8B)};
    // Radius 300 passes 120 and 250 but not 360, so it is ring 2. Stopping at 3 keeps the index
    // inside the sector table for points beyond the last radius.
    auto ringOf = [](float r) {
        int k = 0;
        while (k < 3 && r >= rings[k + 1]) ++k;
        return k;
    };
    Layer& rose = s.Add(Circle(C, 452), All, Hex(0xFFFFFF));
    rose.colorAt = [ringOf](P p) {
        const P q = p - C;
        const float r = Len(q);
        const int k = ringOf(r);
        const float a = std::atan2(q.y, q.x) + Pi;
        // The angle runs from 0 to 2 Pi inclusive; at the very end the product equals the sector
        // count, 24 in ring 3, and the min brings it back to 23.
        const int sector = std::min(sectors[k] - 1, int(a / (2 * Pi) * float(sectors[k])));
        static const int first[] = {0, 1, 3, 2};
        // Rings 1 and 3 alternate two colors, glass 1 and 3 and glass 2 and 4. Ring 2 cycles
        // through 3, 4 and 0, and the middle is glass 0.
        return glass[(first[k] + sector % (k == 3 ? 2 : (k == 2 ? 3 : 2)) * (k == 2 ? 1 : 2)) % 5];
    };
    rose.inner = [ringOf](P p) {
        const P q = p - C;
        const float r = Len(q);
        float d = 1e9f;
        // Only the borders between rings count here; the outer one at 452 is the edge of the shape
        // itself.
        for (int k = 1; k <= 3; ++k) d = std::min(d, std::abs(r - rings[k]));
        const int k = ringOf(r);
        if (sectors[k] > 1) {
            const float step = 2 * Pi / float(sectors[k]);
            const float a = std::atan2(q.y, q.x) + Pi;
            const float off = std::fmod(a, step);
            // Measures to the nearer of the two spokes around the point. In ring 1 they are 45
            // degrees apart, so a point at radius 200 and 40 degrees past one spoke is 200 * sin(5
            // degrees), about 17, from the next.
            d = std::min(d, r * std::sin(std::min(off, step - off)));
        }
        return d;
    };
    // Radius 185 is midway between the rings at 120 and 250, and the offset of 22.5 degrees
    // centers each circle in one of the eight sectors.
    for (int i = 0; i < 8; ++i) AddCircle(s, Polar(C, 185, Rad(22.5f + 45.0f * float(i)) + Pi), 26, Hex(0xF5E6C8));
    AddPolygon(s, Star(C, 105, 58, 8, Rad(-90)), Hex(0xD4A017));
    AddCircle(s, C, 34, Hex(0xC0392B));
    return s;
}

Scene HouseAndSun() {
    Scene s(Hex(0xBDE0FE));
    s.SetLineWidth(5);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * float(i));
        // The base corners lie at 108, outside the disc of 95 that follows, so a gap remains
        // between the sun and its rays.
        AddPolygon(s, {Polar({800, 190}, 175, a), Polar({800, 190}, 108, a - 0.16f), Polar({800, 190}, 108, a + 0.16f)}, Hex(0xFFD166));
    }
    AddCircle(s, {800, 190}, 95, Hex(0xFFB703));
    // One union instead of four circles, so the cloud is a single layer. Its bounds are written by
    // hand and have to grow with the circles.
    s.Add(Union({Circle({230, 175}, 55), Circle({305, 145}, 72), Circle({385, 178}, 52), Circle({300, 205}, 45)}), Box{160, 60, 450, 260},
          Hex(0xFFFFFF));
    // The hills are the tops of circles centered far below the canvas; this one peaks at y 1300 -
    // 640 = 660.
    AddCircle(s, {180, 1300}, 640, Hex(0x8AC926));
    AddCircle(s, {880, 1330}, 660, Hex(0x6A994E));
    AddBox(s, {500, 905}, 620, 115, 0, Hex(0xA7C957));
    AddBox(s, {640, 370}, 30, 70, 0, Hex(0x6D597A));
    AddBox(s, {480, 640}, 200, 160, 0, Hex(0xF4A261));
    AddPolygon(s, {{245, 490}, {480, 290}, {715, 490}}, Hex(0xBC4749));
    AddCircle(s, {480, 410}, 34, Hex(0xFFF3B0));
    AddBox(s, {480, 715}, 55, 85, 10, Hex(0x6D597A));
    AddCircle(s, {516, 722}, 9, Hex(0xFFD166));
    for (P w : {P{355, 600}, P{605, 600}}) {
        Layer& win = s.Add(RoundedBox(w, 55, 55), BoundsOf(w, 60), Hex(0xFFF3B0));
        // The distance to the nearer of the two center lines draws a cross of window bars. w is
        // copied because the loop variable is gone when the function is called.
        win.inner = [w](P p) { return std::min(std::abs(p.x - w.x), std::abs(p.y - w.y)); };
    }
    AddPolygon(s, {{440, 800}, {520, 800}, {610, 1010}, {350, 1010}}, Hex(0xDDB892));
    AddBox(s, {880, 700}, 22, 110, 0, Hex(0x7F5539));
    s.Add(Union({Circle({880, 515}, 90), Circle({810, 580}, 68), Circle({950, 580}, 68)}), Box{730, 410, 1030, 660}, Hex(0x38B000));
    for (P f : {P{120, 880}, P{230, 940}, P{760, 930}}) Flower(s, f, 5, 34, 26, Rad(-90), Hex(0xFF8FAB), Hex(0xFFD166), 11);
    return s;
}

Scene FlowerPot() {
    Scene s(Hex(0xFFF8E7));
    s.SetLineWidth(5);
    Layer& wall = s.Add(RoundedBox({500, 420}, 520, 440), All, Hex(0xFFF8E7));
    wall.colorAt = [](P p) { return int(std::floor(p.x / 125.0f)) % 2 ? Hex(0xFDEBD0) : Hex(0xFFF8E7); };
    wall.inner = [](P p) {
        // Stripe borders fall on multiples of 125, the width colorAt uses. At x 300 the stripe
        // number is 2 and the remainder 50, so the nearest border is 50 away.
        const float m = std::fmod(p.x, 125.0f);
        return std::min(m, 125.0f - m);
    };
    AddBox(s, {500, 930}, 620, 80, 0, Hex(0xC08552));
    AddBox(s, {500, 555}, 14, 235, 6, Hex(0x588157));
    AddPolygon(s, Petal({505, 600}, 190, 90, Rad(-35)), Hex(0x3A5A40));
    AddPolygon(s, Petal({495, 660}, 170, 80, Rad(215)), Hex(0x3A5A40));
    Layer& pot = s.Add(Polygon({{355, 725}, {645, 725}, {600, 905}, {400, 905}}), Box{340, 710, 660, 920}, Hex(0xE07A5F));
    // The line at 815, halfway down the pot, has to match the color change in colorAt.
    pot.inner = [](P p) { return std::abs(p.y - 815); };
    pot.colorAt = [](P p) { return p.y < 815 ? Hex(0xE07A5F) : Hex(0xF2CC8F); };
    AddBox(s, {500, 722}, 165, 30, 8, Hex(0xD0654A));
    const P head{500, 300};
    for (int i = 0; i < 10; ++i)
        AddPolygon(s, Petal(head, 190, 100, Rad(36.0f * float(i))), i % 2 ? Hex(0xF28482) : Hex(0xF7A399));
    // Turned by 18 degrees, half of the 36 degree step, so the smaller petals show between the
    // larger ones.
    for (int i = 0; i < 10; ++i) AddPolygon(s, Petal(head, 120, 64, Rad(18 + 36.0f * float(i))), Hex(0xF6BD60));
    AddCircle(s, head, 58, Hex(0x84A59D));
    for (int i = 0; i < 6; ++i) AddCircle(s, Polar(head, 30, Rad(60.0f * float(i))), 11, Hex(0xF5CAC3));
    AddCircle(s, head, 11, Hex(0xF5CAC3));
    return s;
}

// Returns a closed outline: 61 points along a sine from x -20 to 1020, then two bottom corners.
// The overshoot keeps the side edges off the canvas. For top 880 and amplitude 18 the crest stays
// between y 862 and 898.
std::vector<P> Wave(float top, float amplitude, float period, float phase, float bottom) {
    std::vector<P> pts;
    for (int i = 0; i <= 60; ++i) {
        const float x = -20 + 1040.0f * float(i) / 60.0f;
        pts.push_back({x, top + amplitude * std::sin(2 * Pi * x / period + phase)});
    }
    pts.push_back({1020, bottom});
    pts.push_back({-20, bottom});
    return pts;
}

std::vector<P> Seaweed(float x, float bottom, float height, float width, float phase) {
    std::vector<P> left, right;
    for (int i = 0; i <= 20; ++i) {
        const float t = float(i) / 20.0f;
        const float cx = x + 28 * std::sin(t * 2.5f * Pi + phase);
        // Tapers to 15 percent at the tip, so a half-width of 30 ends at 4.5.
        const float w = width * (1.0f - 0.85f * t);
        left.push_back({cx - w, bottom - height * t});
        right.push_back({cx + w, bottom - height * t});
    }
    // The left edge runs up, so the right one has to run down; unreversed, the outline would jump
    // from tip to base and cross itself.
    std::reverse(right.begin(), right.end());
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Scene FishReef() {
    Scene s(Hex(0xA2D2FF));
    s.SetLineWidth(5);
    AddPolygon(s, Seaweed(120, 900, 430, 30, 0), Hex(0x52B788));
    AddPolygon(s, Seaweed(880, 900, 360, 28, 1.3f), Hex(0x40916C));
    AddPolygon(s, Seaweed(640, 900, 250, 24, 2.1f), Hex(0x52B788));
    AddCircle(s, {380, 930}, 90, Hex(0x8D99AE));
    AddCircle(s, {800, 960}, 110, Hex(0xADB5BD));
    // The sand comes after the seaweed and stones to hide their feet: the weeds end at y 900, and
    // its surface is never lower than 898.
    AddPolygon(s, Wave(880, 18, 420, 0.7f, 1020), Hex(0xF2D0A4));
    AddPolygon(s, Star({220, 930}, 62, 26, 5, Rad(-90)), Hex(0xF4845F));
    // The big fish: tail and fins under the body.
    AddPolygon(s, {{665, 430}, {835, 310}, {800, 430}, {835, 550}}, Hex(0xFF9F1C));
    AddPolygon(s, {{370, 325}, {480, 215}, {570, 310}}, Hex(0xFF9F1C));
    AddPolygon(s, {{420, 540}, {470, 625}, {530, 545}}, Hex(0xFF9F1C));
    Layer& body = s.Add(Ellipse({470, 430}, 240, 140), Box{220, 280, 720, 580}, Hex(0xFFBF69));
    body.colorAt = [](P p) { return (p.x > 385 && p.x < 455) || (p.x > 555 && p.x < 610) ? Hex(0xFFFFFF) : Hex(0xFFBF69); };
    body.inner = [](P p) {
        float d = 1e9f;
        // The same four x values bound the white stripes in colorAt; change both together.
        for (float x : {385.0f, 455.0f, 555.0f, 610.0f}) d = std::min(d, std::abs(p.x - x));
        return d;
    };
    AddCircle(s, {300, 405}, 32, Hex(0xFFFFFF));
    AddCircle(s, {292, 405}, 15, Hex(0x2B2D42));
    // A small fish.
    AddPolygon(s, {{840, 730}, {915, 680}, {915, 780}}, Hex(0x9D4EDD));
    AddEllipse(s, {770, 730}, 90, 52, 0, Hex(0x7B2CBF));
    AddCircle(s, {720, 720}, 14, Hex(0xFFFFFF));
    for (auto [c, r] : {std::pair{P{260, 250}, 24.0f}, {P{215, 175}, 16.0f}, {P{262, 110}, 30.0f}, {P{650, 150}, 20.0f}, {P{690, 90}, 14.0f}})
        AddCircle(s, c, r, Hex(0xE0F4FF));
    return s;
}

Scene Sailboat() {
    Scene s(Hex(0xFFE5D9));
    s.SetLineWidth(5);
    AddCircle(s, {730, 330}, 130, Hex(0xFFB4A2));
    s.Add(Union({Ellipse({210, 180}, 110, 40), Ellipse({290, 150}, 80, 45), Ellipse({330, 195}, 90, 32)}), Box{90, 95, 430, 240},
          Hex(0xFFFFFF));
    s.Add(Union({Ellipse({820, 120}, 80, 28), Ellipse({870, 100}, 60, 32)}), Box{730, 60, 940, 160}, Hex(0xFFFFFF));
    for (P b : {P{420, 300}, P{500, 250}, P{90, 330}})
        s.Stroke(Polyline({{b.x - 30, b.y}, {b.x - 15, b.y - 12}, {b.x, b.y}, {b.x + 15, b.y - 12}, {b.x + 30, b.y}}), BoundsOf(b, 40));
    // An island with a striped lighthouse on the horizon.
    AddEllipse(s, {150, 640}, 150, 55, 0, Hex(0xB5C99A));
    Layer& tower = s.Add(Polygon({{130, 470}, {190, 470}, {205, 610}, {115, 610}}), Box{105, 460, 215, 620}, Hex(0xFFFFFF));
    tower.colorAt = [](P p) { return int((p.y - 470) / 35) % 2 ? Hex(0xE63946) : Hex(0xFFFFFF); };
    // Stripes are 35 high, so the tower from 470 to 610 holds four. At y 520 the offset 50 falls
    // in stripe 1, and the nearest border is min(15, 20) = 15 away.
    tower.inner = [](P p) {
        const float m = std::fmod(p.y - 470, 35.0f);
        return std::min(m, 35.0f - m);
    };
    AddBox(s, {160, 450}, 38, 22, 3, Hex(0xFFD166));
    AddPolygon(s, {{112, 430}, {208, 430}, {160, 385}}, Hex(0x5C3D2E));
    // The sea in bands between wave crests.
    auto crest = [](float x, int k) { return 620 + 100.0f * float(k) + 14 * std::sin(2 * Pi * x / (300 - 40.0f * float(k)) + float(k)); };
    Layer& sea = s.Add(Polygon(Wave(620, 14, 300, 0, 1020)), Box{-20, 590, 1020, 1020}, Hex(0x4A7C9E));
    sea.colorAt = [crest](P p) {
        int k = 0;
        while (k < 3 && p.y > crest(p.x, k + 1)) ++k;
        static const Color32 bands[] = {Hex(0x6FA8C9), Hex(0x4A7C9E), Hex(0x3B6584), Hex(0x2D4F69)};
        return bands[k];
    };
    sea.inner = [crest](P p) {
        float d = 1e9f;
        // The vertical gap overstates the distance to a sloping curve. The steepest slope is on
        // crest 3, 14 * 2 Pi / 180 or about 0.49, where the true distance is about 0.9 of the
        // vertical one.
        for (int k = 1; k <= 3; ++k) d = std::min(d, std::abs(p.y - crest(p.x, k)) * 0.9f);
        return d;
    };
    AddBox(s, {500, 400}, 9, 205, 3, Hex(0x5C3D2E));
    AddPolygon(s, {{518, 215}, {518, 575}, {720, 575}}, Hex(0xFFFFFF));
    AddPolygon(s, {{482, 250}, {482, 575}, {320, 575}}, Hex(0xF8EDEB));
    AddPolygon(s, {{509, 198}, {509, 150}, {580, 174}}, Hex(0xE63946));
    // Added after the mast and starting at y 600, so it covers the mast's foot at 605.
    Layer& hull = s.Add(Polygon({{290, 600}, {710, 600}, {645, 700}, {355, 700}}), Box{280, 590, 720, 710}, Hex(0xA0522D));
    hull.inner = [](P p) { return std::abs(p.y - 640); };
    hull.colorAt = [](P p) { return p.y < 640 ? Hex(0xF1FAEE) : Hex(0xA0522D); };
    return s;
}

Scene Butterfly() {
    Scene s(Hex(0xE9F5DB));
    s.SetLineWidth(5);
    std::vector<P> grass;
    // Even points are the blade tips at y 800, odd ones the dips at 850; 41 points in steps of 26
    // run from -20 to 1020.
    for (int i = 0; i <= 40; ++i) grass.push_back({-20 + 26.0f * float(i), i % 2 ? 850.0f : 800.0f});
    grass.push_back({1020, 1020});
    grass.push_back({-20, 1020});
    AddPolygon(s, grass, Hex(0x95D5B2));
    Flower(s, {150, 880}, 6, 70, 50, 0, Hex(0xFFD166), Hex(0xF4A261), 24);
    Flower(s, {850, 890}, 6, 60, 44, 0.3f, Hex(0xCDB4DB), Hex(0xF4A261), 22);
    // Mirrors the wings about x 500 by flipping the sign of both offset and angle: 155 gives
    // centers at 345 and 655. The body is added after the loop and covers the inner ends.
    for (int side : {-1, 1}) {
        const float sx = float(side);
        AddEllipse(s, {500 + sx * 155, 380}, 178, 130, sx * -0.5f, Hex(0xFF8FAB));
        AddEllipse(s, {500 + sx * 110, 620}, 130, 105, sx * 0.45f, Hex(0xFFC2D1));
        AddCircle(s, {500 + sx * 180, 360}, 58, Hex(0xFB6F92));
        AddCircle(s, {500 + sx * 80, 300}, 26, Hex(0xFFE5EC));
        AddCircle(s, {500 + sx * 250, 270}, 22, Hex(0xFFE5EC));
        AddCircle(s, {500 + sx * 130, 640}, 42, Hex(0xFFB3C6));
        s.Stroke(Polyline({{500 + sx * 12, 230}, {500 + sx * 35, 170}, {500 + sx * 70, 125}, {500 + sx * 95, 110}}), Box{380, 80, 620, 250});
        AddCircle(s, {500 + sx * 98, 108}, 14, Hex(0x6D4C3D));
    }
    AddEllipse(s, {500, 500}, 32, 230, 0, Hex(0x6D4C3D));
    AddCircle(s, {500, 258}, 44, Hex(0x6D4C3D));
    return s;
}

constexpr float R = 92;  // hexagon circumradius of the quilt

// Tumbling blocks: hexagons split into three rhombi, light, medium and dark.
Scene HexQuilt() {
    Scene s(Hex(0xFAF3DD));
    s.SetLineWidth(5);
    static const Color32 families[3][3] = {
        {Hex(0xF6E3B4), Hex(0xE9B872), Hex(0xB5651D)},
        {Hex(0xCDE7F0), Hex(0x7FB7D3), Hex(0x3A6E8F)},
        {Hex(0xF4C6C3), Hex(0xE07A7A), Hex(0xA23B48)},
    };
    // Nearest hexagon center (pointy-top axial grid) of a point.
    auto locate = [](P p, int& q, int& r) {
        // Fractional grid coordinates; the third, fs, is derived so that the three sum to zero.
        const float fq = (std::sqrt(3.0f) / 3 * (p.x - 500) - (p.y - 500) / 3) / R;
        const float fr = (2.0f / 3 * (p.y - 500)) / R;
        const float fs = -fq - fr;
        float rq = std::round(fq), rr = std::round(fr), rs = std::round(fs);
        const float dq = std::abs(rq - fq), dr = std::abs(rr - fr), ds = std::abs(rs - fs);
        // Rounding can break the zero sum, so the coordinate with the largest error is rebuilt
        // from the other two. For 0.45, 0.3 and -0.75 rounding gives 0, 0 and -1; the first is
        // furthest off and becomes 1. If the third is worst nothing changes, as it is not used
        // again.
        if (dq > dr && dq > ds) rq = -rr - rs;
        else if (dr > ds) rr = -rq - rs;
        q = int(rq);
        r = int(rr);
        return P{500 + R * std::sqrt(3.0f) * (rq + rr / 2), 500 + R * 1.5f * rr};
    };
    Layer& quilt = s.Add(RoundedBox(C, 470, 470, 24), All, Hex(0xFFFFFF));
    quilt.colorAt = [locate](P p) {
        int q, r;
        const P c = locate(p, q, r);
        const P d = p - c;
        const float a = std::atan2(d.y, d.x) * 180 / Pi;  // y down: -90 is up
        // Face 0 is the top, from -150 to -30 degrees, 1 the left and 2 the right. The limits
        // match the spokes in inner, where 210 and 330 are -150 and -30.
        const int face = (a > -150 && a < -30) ? 0 : (a >= 90 || a <= -150 ? 1 : 2);
        // A step to any of the six neighbors changes q - r by 1 or 2, so adjacent blocks differ in
        // family. The extra + 3 handles negative remainders: -1 becomes 2.
        const int family = ((q - r) % 3 + 3) % 3;
        return families[family][face];
    };
    quilt.inner = [locate](P p) {
        int q, r;
        const P c = locate(p, q, r);
        const P d = p - c;
        // Hexagon edges (apothem R cos 30) and the three spokes of the cube.
        float edge = 1e9f;
        for (float a : {0.0f, 60.0f, 120.0f}) {
            const float t = Rad(a);
            // Each direction covers two opposite edges through the absolute value, so three angles
            // serve six edges.
            edge = std::min(edge, R * std::cos(Rad(30)) - std::abs(d.x * std::cos(t) + d.y * std::sin(t)));
        }
        float spoke = 1e9f;
        for (float a : {90.0f, 210.0f, 330.0f}) {
            const P dir{std::cos(Rad(a)), std::sin(Rad(a))};
            // The clamp limits the spoke to the stretch from center to corner; a point behind the
            // center is measured to the center itself.
            const float t = std::clamp(d.x * dir.x + d.y * dir.y, 0.0f, R);
            spoke = std::min(spoke, Len(d - dir * t));
        }
        return std::min(std::abs(edge), spoke);
    };
    return s;
}

}  // namespace

// A rocket on its way past a ringed planet, for the space stories.
Scene RocketNight() {
    Scene s(Hex(0x22223B));
    s.SetLineWidth(5);
    // Planet with its ring, behind everything else.
    AddEllipse(s, {250, 260}, 215, 46, Rad(-18), Hex(0xF2CC8F));
    // Covers the middle of the ring ellipse, whose ends stick out because its half-length is 215
    // against this radius of 130.
    AddCircle(s, {250, 260}, 130, Hex(0xE07A5F));
    AddEllipse(s, {215, 225}, 46, 30, Rad(-18), Hex(0xF4A383));
    AddCircle(s, {845, 170}, 80, Hex(0xF4F1DE));
    AddCircle(s, {815, 150}, 18, Hex(0xD8D3C0));
    AddCircle(s, {870, 205}, 14, Hex(0xD8D3C0));
    for (P st : {P{120, 560}, P{420, 110}, P{620, 300}, P{880, 480}, P{140, 860}, P{860, 860}, P{560, 90}})
        AddPolygon(s, Star(st, 34, 14, 5, Rad(-90)), Hex(0xFFE66D));
    // Flame, fins, body, window.
    AddPolygon(s, {{450, 800}, {550, 800}, {500, 975}}, Hex(0xF77F00));
    AddPolygon(s, {{468, 800}, {532, 800}, {500, 900}}, Hex(0xFCBF49));
    AddPolygon(s, {{420, 620}, {330, 800}, {430, 790}}, Hex(0x3D5A80));
    AddPolygon(s, {{580, 620}, {670, 800}, {570, 790}}, Hex(0x3D5A80));
    // Box and ellipse are both 95 to each side, so the nose continues the hull's sides. Coming
    // after the flame and fins, the body hides their inner edges.
    s.Add(Union({RoundedBox({500, 590}, 95, 215, 60), Ellipse({500, 390}, 95, 150)}), Box{390, 230, 610, 820}, Hex(0xE0FBFC));
    AddPolygon(s, {{430, 310}, {570, 310}, {500, 225}}, Hex(0xEE6C4D));
    AddCircle(s, {500, 480}, 58, Hex(0x98C1D9));
    AddBox(s, {500, 730}, 70, 26, 8, Hex(0xEE6C4D));
    return s;
}

// Hot-air balloons over the hills: a day out after the stories' adventures.
Scene HotAirBalloons() {
    Scene s(Hex(0xCAF0F8));
    s.SetLineWidth(5);
    AddCircle(s, {830, 150}, 90, Hex(0xFFD166));
    s.Add(Union({Ellipse({180, 170}, 110, 40), Ellipse({250, 140}, 80, 45)}), Box{60, 85, 370, 220}, Hex(0xFFFFFF));
    s.Add(Polygon(Wave(760, 40, 700, 0, 1020)), Box{-20, 700, 1020, 1020}, Hex(0x95D5B2));
    s.Add(Polygon(Wave(860, 30, 500, 1.5f, 1020)), Box{-20, 820, 1020, 1020}, Hex(0x52B788));
    auto balloon = [&s](P c, float r, Color32 a, Color32 b) {
        // The lower piece starts at 0.86r across and 0.5r down, about 0.995r from the center, so
        // its top corners lie just inside the circle and the outline has no step.
        Layer& envelope = s.Add(Union({Circle(c, r), Polygon({{c.x - r * 0.86f, c.y + r * 0.5f}, {c.x + r * 0.86f, c.y + r * 0.5f},
                                                               {c.x + r * 0.28f, c.y + r * 1.25f}, {c.x - r * 0.28f, c.y + r * 1.25f}})}),
                                Box{c.x - r - 8, c.y - r - 8, c.x + r + 8, c.y + r * 1.3f}, a);
        // Three wide vertical gores, alternating colors.
        envelope.colorAt = [c, r, a, b](P p) { return std::abs(p.x - c.x) < r * 0.34f ? b : a; };
        // Seams lie 0.34r to each side of the middle, 51 units for r = 150, where colorAt
        // switches. c and r are copied because they end with this call.
        envelope.inner = [c, r](P p) { return std::abs(std::abs(p.x - c.x) - r * 0.34f); };
        s.Stroke(Polyline({{c.x - r * 0.28f, c.y + r * 1.25f}, {c.x - r * 0.22f, c.y + r * 1.55f}}), Box{c.x - r, c.y + r, c.x, c.y + r * 1.7f});
        s.Stroke(Polyline({{c.x + r * 0.28f, c.y + r * 1.25f}, {c.x + r * 0.22f, c.y + r * 1.55f}}), Box{c.x, c.y + r, c.x + r, c.y + r * 1.7f});
        // The basket's top is at 1.53r and the ropes end at 1.55r, so adding it last hides the
        // rope ends.
        AddBox(s, {c.x, c.y + r * 1.7f}, r * 0.3f, r * 0.17f, 6, Hex(0xA0522D));
    };
    balloon({330, 400}, 150, Hex(0xE63946), Hex(0xFFB703));
    balloon({720, 470}, 115, Hex(0x8338EC), Hex(0x3A86FF));
    return s;
}

const std::vector<Design>& AllDesigns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds the builder functions, not finished scenes; a new design needs an entry here
    // to be listed.
    static const std::vector<Design> designs = {
        {"mandala-bloom", "Blooming Mandala", MandalaBloom},
        {"house-and-sun", "House in the Sun", HouseAndSun},
        {"stained-glass", "Stained Glass", StainedGlass},
        {"flower-pot", "Flower Pot", FlowerPot},
        {"fish-reef", "Coral Reef", FishReef},
        {"mandala-star", "Star Mandala", MandalaStar},
        {"sailboat", "Sailing at Sunset", Sailboat},
        {"rose-window", "Rose Window", RoseWindow},
        {"butterfly", "Butterfly Meadow", Butterfly},
        {"hex-quilt", "Tumbling Blocks", HexQuilt},
        {"rocket-night", "Rocket Night", RocketNight},
        {"hot-air-balloons", "Hot-Air Balloons", HotAirBalloons},
    };
    return designs;
}

}  // namespace lineart
