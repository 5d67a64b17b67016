/*
 * Builds the rigs of three props: the speech bubble, the logo and the gift box. Each function
 * fills a RigBuilder with bones, slots, painted regions and animations, which refer to one another
 * by name, so a rename has to be made in each of them. Shapes are painted around the centre of
 * their canvas, and the numbers after a painter shift that canvas from the slot's bone. Region
 * runs the painter before it returns, so the lambdas can use local colors by reference. The files
 * are only written later, when the caller calls Write on the returned rig.
 */
#include <cmath>

#include "Characters.h"

namespace chargen {

using namespace shape;

namespace {
const Color Ink = Hex(0x2B2340);
}

RigBuilder BuildSpeechBubble() {
    RigBuilder rig("bubble", PixelsPerUnit);
    // The bubble grows out of its tail's tip, which sits on the bone it follows.
    rig.Bone("root", "", 0, 0).Bone("bubble", "root", 0, 0).Bone("icon", "bubble", 0.2f, 1.23f);
    rig.Slot("bubble", "bubble", "bubble").Slot("icon", "icon", "dots");
    rig.Region("bubble", "bubble", 2.6f, 2.2f, [](Painter& p) {
        // Shifted by the region's offset (0.2, 1.03), the body's centre lands on (0.2, 1.23),
        // where the icon bone sits.
        auto body = RoundBox({0, 0.2f}, {1.15f, 0.78f}, 0.6f);
        // The tip at (-0.22, -0.98) plus the offset (0.2, 1.03) gives (-0.02, 0.05), next to the
        // bone's origin, so scaling and turning pivot there. If the tip moves, the offset has to
        // move with it.
        auto tail = Polygon({{-0.42f, -0.35f}, {0.05f, -0.35f}, {-0.22f, -0.98f}}, 0.04f);
        p.Draw(Union(body, tail), {Hex(0xFFFDF7), 0.05f, 0.06f, Ink});
        p.Fill(RoundBox({-0.55f, 0.72f}, {0.28f, 0.08f}, 0.08f), {1, 1, 1, 0.8f});  // a glint
    }, 0.2f, 1.03f);
    rig.Region("icon", "dots", 1.2f, 0.4f, [](Painter& p) {
        Color dots[3] = {Hex(0xFF595E), Hex(0xFFCA3A), Hex(0x1982C4)};
        for (int i = 0; i < 3; ++i) p.Draw(Circle({(i - 1) * 0.34f, 0}, 0.11f), {dots[i], 0.03f, 0.15f});
    });

    // A rotation key that names a curve must fill the unused second value with 0, because the
    // curve is the fourth member of Key. The icon is held at scale 0 until 0.15, so the dots pop
    // in after the bubble has started to open.
    rig.Animation("Open", 0.45f)
        .Scale("bubble", {{0, 0.05f, 0.05f, ease::Out()}, {0.28f, 1.1f, 1.1f}, {0.45f, 1, 1}})
        .Rotate("bubble", {{0, -10, 0, ease::Out()}, {0.3f, 3}, {0.45f, 0}})
        .Scale("icon", {{0, 0, 0}, {0.15f, 0, 0, ease::Back()}, {0.42f, 1, 1}, {0.45f, 1, 1}});
    // First and last keys agree on each track, so the animation can repeat without a jump.
    rig.Animation("Idle", 2.0f)
        .Scale("bubble", {{0, 1, 1}, {1.0f, 1.035f, 0.98f}, {2.0f, 1, 1}})
        .Rotate("bubble", {{0, 0}, {0.6f, 1.5f}, {1.4f, -1.5f}, {2.0f, 0}})
        .Translate("icon", {{0, 0, 0}, {1.0f, 0, 0.04f}, {2.0f, 0, 0}});
    rig.Animation("Close", 0.3f)
        .Scale("bubble", {{0, 1, 1, ease::Out()}, {0.08f, 1.08f, 1.08f, ease::In()}, {0.3f, 0, 0}})
        .Rotate("bubble", {{0, 0}, {0.3f, 8}});
    return rig;
}

RigBuilder BuildLogo() {
    RigBuilder rig("logo", PixelsPerUnit);
    rig.Bone("root", "", 0, 0).Bone("badge", "root", 0, 0).Bone("book", "badge", 0, 0.1f).Bone("brush", "badge", 1.05f, 0.35f, -35);
    Color starColors[3] = {Hex(0xFFCA3A), Hex(0xFF595E), Hex(0x8AC926)};
    Vector2 starAt[3] = {{-1.35f, 1.15f}, {0, 1.45f}, {1.35f, 1.15f}};
    // Names count from 1 but the arrays from 0: starAt[0] places star_1. Slots, pictures and
    // tracks below rebuild the same names.
    for (int i = 0; i < 3; ++i) rig.Bone("star_" + std::to_string(i + 1), "badge", starAt[i].x, starAt[i].y);

    rig.Slot("ribbon", "badge", "ribbon").Slot("badge", "badge", "badge").Slot("book", "book", "book").Slot("brush", "brush", "brush");
    for (int i = 0; i < 3; ++i) rig.Slot("star_" + std::to_string(i + 1), "star_" + std::to_string(i + 1), "star_" + std::to_string(i + 1));

    rig.Region("ribbon", "ribbon", 4.4f, 1.0f, [](Painter& p) {
        auto band = Polygon({{-2.1f, 0.3f}, {-1.6f, 0.0f}, {-2.1f, -0.3f}, {2.1f, -0.3f}, {1.6f, 0.0f}, {2.1f, 0.3f}}, 0.04f);
        p.Draw(band, {Hex(0xE63946), 0.05f, 0.12f, Ink});
    }, 0, -0.55f);
    rig.Region("badge", "badge", 3.3f, 2.3f, [](Painter& p) {
        auto plate = RoundBox({0, 0}, {1.5f, 1.0f}, 0.55f);
        p.Draw(plate, {Hex(0x3A86FF), 0.06f, 0.18f, Ink});
        p.Fill(RoundBox({0, 0}, {1.32f, 0.82f}, 0.42f), {1, 1, 1, 0.18f});
        // Paint dots along the bottom edge, the palette of the game.
        Color dots[5] = {Hex(0xFF595E), Hex(0xFFCA3A), Hex(0x8AC926), Hex(0x1982C4), Hex(0x6A4C93)};
        for (int i = 0; i < 5; ++i) p.Draw(Circle({(i - 2) * 0.42f, -0.62f}, 0.13f), {dots[i], 0.03f, 0.2f});
    });
    rig.Region("book", "book", 2.0f, 1.3f, [](Painter& p) {
        for (float s : {-1.0f, 1.0f}) {
            auto page = Polygon({{0, -0.42f}, {s * 0.82f, -0.3f}, {s * 0.82f, 0.42f}, {0, 0.32f}}, 0.05f);
            p.Draw(page, {Hex(0xFFFDF7), 0.04f, 0.06f, Ink});
        }
        // A colored-in picture on the right page, an outlined one on the left.
        p.Draw(Circle({0.42f, 0.02f}, 0.2f), {Hex(0xFFCA3A), 0.025f, 0.1f});
        p.Draw(Star({0.42f, 0.02f}, 0.1f, 0.05f, 5), {Hex(0xFF595E), 0.0f, 0.0f});
        p.Fill(Arc({-0.42f, 0.02f}, 0.2f, 0.03f, 0, 359), Ink);
    });
    rig.Region("brush", "brush", 1.4f, 0.5f, [](Painter& p) {
        // The pieces overlap along x so that no gap shows: the handle runs to 0.2, the collar from
        // 0.19 to 0.37, and the tip starts at 0.36.
        p.Draw(Capsule({-0.55f, 0}, {0.2f, 0}, 0.06f), {Hex(0xC68B59), 0.025f});
        p.Draw(RoundBox({0.28f, 0}, {0.09f, 0.08f}, 0.02f), {Hex(0xADB5BD), 0.025f});
        p.Draw(Polygon({{0.36f, 0.1f}, {0.62f, 0.0f}, {0.36f, -0.1f}}, 0.04f), {Hex(0xFF595E), 0.025f});
    });
    for (int i = 0; i < 3; ++i)
        rig.Region("star_" + std::to_string(i + 1), "star_" + std::to_string(i + 1), 0.9f, 0.9f, [&, i](Painter& p) {
            p.Draw(Star({0, 0}, 0.38f, 0.18f, 5, 90, 0.05f), {starColors[i], 0.04f, 0.2f, Ink});
            p.Fill(Circle({-0.08f, 0.1f}, 0.05f), {1, 1, 1, 0.7f});
        });

    // This reference points into the rig's vector of animations, which the next Animation call may
    // reallocate. Add all tracks to open before creating idle, and all of idle's before creating
    // close.
    auto& open = rig.Animation("Open", 1.0f);
    open.Scale("badge", {{0, 0, 0, ease::Out()}, {0.35f, 1.12f, 1.12f}, {0.55f, 1, 1}})
        .Rotate("badge", {{0, -12, 0, ease::Out()}, {0.4f, 3}, {0.6f, 0}})
        .Rotate("brush", {{0, 0}, {0.5f, 0}, {0.7f, 18}, {0.85f, -6}, {1.0f, 0}});
    for (int i = 0; i < 3; ++i) {
        // The stars start at 0.4, 0.55 and 0.7 and take 0.3 each, so the last one lands at 1.0,
        // the full duration. A wider step would run past it.
        float t = 0.4f + 0.15f * i;
        std::string star = "star_" + std::to_string(i + 1);
        open.Scale(star, {{0, 0, 0}, {t, 0, 0, ease::Back()}, {t + 0.3f, 1, 1}, {1.0f, 1, 1}})
            .Rotate(star, {{0, -40}, {t, -40, 0, ease::Out()}, {t + 0.3f, 0}, {1.0f, 0}});
    }
    auto& idle = rig.Animation("Idle", 3.0f);
    idle.Rotate("badge", {{0, 0}, {0.75f, 2}, {2.25f, -2}, {3.0f, 0}})
        .Scale("badge", {{0, 1, 1}, {1.5f, 1.03f, 1.03f}, {3.0f, 1, 1}})
        .Rotate("brush", {{0, 0}, {1.5f, 8}, {3.0f, 0}});
    for (int i = 0; i < 3; ++i) {
        std::string star = "star_" + std::to_string(i + 1);
        // Twinkles start at 0.5, 1.3 and 2.1 and last 0.6, so they never overlap and the last is
        // over at 2.7.
        float t = 0.5f + i * 0.8f;
        // A turn of 72 degrees, a fifth of a circle, maps a five-pointed outline onto itself, so
        // going back to 0 on a repeat keeps the outline in place.
        idle.Scale(star, {{0, 1, 1}, {t, 1, 1}, {t + 0.25f, 1.2f, 1.2f}, {t + 0.6f, 1, 1}, {3.0f, 1, 1}})
            .Rotate(star, {{0, 0}, {t, 0}, {t + 0.6f, 72}, {3.0f, 72}});
    }
    auto& close = rig.Animation("Close", 0.5f);
    for (int i = 0; i < 3; ++i)
        close.Scale("star_" + std::to_string(i + 1), {{0, 1, 1, ease::In()}, {0.2f, 0, 0}, {0.5f, 0, 0}});
    close.Scale("badge", {{0, 1, 1, ease::Out()}, {0.15f, 1.08f, 1.08f, ease::In()}, {0.5f, 0, 0}})
        .Rotate("badge", {{0, 0}, {0.5f, 10}});
    return rig;
}

}  // namespace chargen

namespace chargen {

// The daily-gift box of the start screen. Three tracks play on it: the box's
// own motion, a glow behind it when the gift is ready, and a buzz when it is
// tapped too early. The gift tag hangs on a two-bone ribbon whose IK reaches
// for "ik_target" (the game moves that bone to fling the tag at the unboxing).
RigBuilder BuildGiftBox() {
    RigBuilder rig("giftbox", PixelsPerUnit);
    // Each ribbon joint sits 0.45 along its parent, which is also the parent's length, so the
    // pieces meet end to end; change both numbers together. The target hangs from root rather than
    // from box, so the box's squashing and shaking do not carry it along.
    rig.Bone("root", "", 0, 0)
        .Bone("glow", "root", 0, 1.0f)
        .Bone("box", "root", 0, 0)
        .Bone("lid", "box", 0, 1.55f)
        .Bone("bow", "lid", 0, 0.42f)
        .Bone("ribbon_1", "box", 0.95f, 1.35f, -70, 0.45f)
        .Bone("ribbon_2", "ribbon_1", 0.45f, 0, 20, 0.45f)
        .Bone("tag", "ribbon_2", 0.45f, 0)
        .Bone("ik_target", "root", 1.45f, 0.45f);
    rig.Ik("tag_ik", {"ribbon_1", "ribbon_2"}, "ik_target", false);
    // No glow in the setup pose: the glow track attaches it.
    rig.Slot("glow", "glow", "").Slot("box", "box", "box").Slot("ribbon", "ribbon_1", "ribbon")
        .Slot("ribbon_end", "ribbon_2", "ribbon_end").Slot("tag", "tag", "tag").Slot("lid", "lid", "lid").Slot("bow", "bow", "bow");

    const Color red = Hex(0xE63946), gold = Hex(0xFFCA3A), paper = Hex(0xFFFDF7);
    rig.Region("glow", "glow", 4.2f, 4.2f, [](Painter& p) {
        // The discs shrink from radius 2.0 to 0.6 while their alpha grows from 0.07 to 0.21.
        // Stacked up, they are strongest in the middle and fade outwards.
        for (int i = 0; i < 8; ++i) p.Fill(Circle({0, 0}, 2.0f - i * 0.2f), {1.0f, 0.85f, 0.35f, 0.07f + i * 0.02f});
        for (int i = 0; i < 8; ++i) {
            float a = i * 45.0f * 3.14159265f / 180.0f;
            p.Fill(Capsule({std::cos(a) * 1.2f, std::sin(a) * 1.2f}, {std::cos(a) * 1.85f, std::sin(a) * 1.85f}, 0.08f),
                   {1, 1, 1, 0.55f});
        }
    });
    rig.Region("box", "box", 2.3f, 1.7f, [&](Painter& p) {
        // With the offset of 0.78 the box spans y from 0.03 to 1.53. Its bone is therefore at the
        // base, so squashing keeps the bottom in place, and the lid's bone at 1.55 meets the top
        // edge.
        p.Draw(RoundBox({0, 0}, {1.0f, 0.75f}, 0.12f), {Hex(0x3A86FF), 0.05f, 0.2f, Ink});
        p.Draw(RoundBox({0, 0}, {0.2f, 0.75f}, 0.02f), {red, 0.03f, 0.1f, Ink});
        p.Fill(RoundBox({-0.6f, 0.45f}, {0.22f, 0.06f}, 0.05f), {1, 1, 1, 0.35f});
    }, 0, 0.78f);
    rig.Region("lid", "lid", 2.6f, 0.7f, [&](Painter& p) {
        p.Draw(RoundBox({0, 0}, {1.17f, 0.24f}, 0.1f), {Hex(0x5B9BFF), 0.05f, 0.2f, Ink});
        p.Draw(RoundBox({0, 0}, {0.22f, 0.24f}, 0.02f), {red, 0.03f, 0.1f, Ink});
    }, 0, 0.1f);
    rig.Region("bow", "bow", 1.6f, 0.9f, [&](Painter& p) {
        for (float s : {-1.0f, 1.0f}) {
            auto loop = Polygon({{0, 0}, {s * 0.7f, 0.32f}, {s * 0.72f, -0.25f}}, 0.1f);
            p.Draw(loop, {red, 0.05f, 0.15f, Ink});
        }
        p.Draw(Circle({0, 0}, 0.16f), {Hex(0xC1121F), 0.04f, 0.1f, Ink});
    }, 0, 0.1f);
    // The offset of 0.22 makes the strip start at the bone's origin and end at 0.44, just about
    // the bone's length of 0.45.
    rig.Region("ribbon", "ribbon", 0.6f, 0.2f, [&](Painter& p) { p.Draw(Capsule({-0.22f, 0}, {0.22f, 0}, 0.04f), {gold, 0.02f, 0}); },
               0.22f, 0);
    rig.Region("ribbon_end", "ribbon_end", 0.6f, 0.2f,
               [&](Painter& p) { p.Draw(Capsule({-0.22f, 0}, {0.22f, 0}, 0.04f), {gold, 0.02f, 0}); }, 0.22f, 0);
    rig.Region("tag", "tag", 0.8f, 0.6f, [&](Painter& p) {
        p.Draw(Polygon({{-0.3f, 0.2f}, {0.2f, 0.2f}, {0.32f, 0}, {0.2f, -0.2f}, {-0.3f, -0.2f}}, 0.04f), {paper, 0.04f, 0.08f, Ink});
        p.Draw(Star({-0.05f, 0}, 0.13f, 0.06f, 5), {gold, 0.02f, 0});
    }, 0.12f, -0.12f);

    rig.Animation("start", 0.55f)
        .Scale("box", {{0, 0.1f, 0.1f, ease::Back()}, {0.4f, 1.08f, 0.95f}, {0.55f, 1, 1}})
        .Translate("lid", {{0, 0, 0}, {0.25f, 0, 0.25f, ease::Out()}, {0.55f, 0, 0}});
    rig.Animation("idle", 2.4f)
        .Scale("box", {{0, 1, 1}, {1.2f, 1.03f, 0.97f}, {2.4f, 1, 1}})
        .Translate("lid", {{0, 0, 0}, {1.2f, 0, 0.05f}, {2.4f, 0, 0}})
        .Rotate("bow", {{0, 0}, {0.8f, 4}, {1.6f, -4}, {2.4f, 0}});
    // The lid stays raised by 0.05 at the end, the height at which "ready" begins and ends, so one
    // can follow the other smoothly.
    rig.Animation("end", 0.45f)
        .Scale("box", {{0, 1, 1, ease::Out()}, {0.15f, 1.12f, 0.9f}, {0.3f, 0.95f, 1.08f}, {0.45f, 1, 1}})
        .Translate("lid", {{0, 0, 0}, {0.2f, 0, 0.3f}, {0.45f, 0, 0.05f}});
    rig.Animation("ready", 1.0f)
        .Translate("lid", {{0, 0, 0.05f}, {0.25f, 0, 0.22f, ease::Out()}, {0.5f, 0, 0.05f}, {1.0f, 0, 0.05f}})
        .Rotate("lid", {{0, 0}, {0.25f, 5}, {0.5f, 0}, {1.0f, 0}})
        .Rotate("box", {{0, 0}, {0.5f, 0}, {0.6f, 3}, {0.75f, -3}, {0.9f, 0}, {1.0f, 0}})
        .Scale("box", {{0, 1, 1}, {0.25f, 0.97f, 1.04f}, {0.5f, 1, 1}, {1.0f, 1, 1}});
    // The lid dips by 0.1 before it flies off. Tint works on a single slot, so the bow needs its
    // own fade although its bone follows the lid.
    rig.Animation("unboxing", 1.1f)
        .Translate("lid", {{0, 0, 0}, {0.2f, 0, -0.1f, ease::Out()}, {0.55f, 0.6f, 2.4f}, {1.1f, 1.4f, 3.4f}})
        .Rotate("lid", {{0, 0}, {0.2f, 0}, {1.1f, 40}})
        .Scale("box", {{0, 1, 1}, {0.2f, 1.15f, 0.85f, ease::Out()}, {0.45f, 1, 1.05f}, {0.8f, 1, 1, ease::In()}, {1.1f, 0, 0}})
        .Tint("lid", {{0.7f, {1, 1, 1, 1}}, {1.1f, {1, 1, 1, 0}}})
        .Tint("bow", {{0.7f, {1, 1, 1, 1}}, {1.1f, {1, 1, 1, 0}}});
    rig.Animation("glow_start", 0.4f)
        .Attach("glow", {{0, "glow"}})
        .Scale("glow", {{0, 0, 0, ease::Back()}, {0.4f, 1, 1}});
    // Attaches the picture itself, so it does not depend on glow_start having played. The rays are
    // 45 degrees apart, so after -90 they cover each other again and a repeat shows no jump; the
    // linear curve keeps the speed even.
    rig.Animation("glow_idle", 4.0f)
        .Attach("glow", {{0, "glow"}})
        .Rotate("glow", {{0, 0, 0, ease::Linear()}, {4.0f, -90}})
        .Scale("glow", {{0, 1, 1}, {2.0f, 1.08f, 1.08f}, {4.0f, 1, 1}});
    rig.Animation("buzz", 0.4f)
        .Rotate("box", {{0, 0}, {0.05f, 7}, {0.13f, -7}, {0.21f, 5}, {0.29f, -4}, {0.4f, 0}});
    return rig;
}

}  // namespace chargen
