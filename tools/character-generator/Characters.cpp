/*
 * Builds the cartoon cast as rigs: bones, slots in draw order, painted pictures and keyframed
 * animations. BuildCharacters hands colors and a hair style to Character, which assembles one
 * shared skeleton and set of motions and branches on the look only for hair, ears, clothing and
 * chest decoration. Pictures are painted in units around their own center, then placed on a bone
 * by an offset and a turn. The parts are tied together by strings, so a slot, its pictures and the
 * animation keys must spell a name alike. The paint callbacks capture locals by reference and are
 * valid only while those locals live.
 */
#include "Characters.h"

#include <cmath>
#include <string>

namespace chargen {

namespace {

using namespace shape;

// Picks the extra bones and slots, the hair pictures and the chest decoration. Tuft gets a hair
// cap, a tuft and a star; Pigtails gets a cap, a bow, two tails and a heart; Ears gets ears and an
// antenna but no cap.
enum class Hair { Tuft, Pigtails, Ears };

// What tells the characters apart; the rig and the motion are shared.
struct Look {
    std::string name;
    // BuildCharacters fills these by position and they share one type, so reordering them would
    // mix up the colors without a compile error.
    Color skin, shirt, pants, shoes, hair, accent, iris;
    Hair style;
    bool furry = false;  // the body is the skin, with a lighter belly
    // Read only when furry is false, so a furry look can leave them out.
    Color outfit1 = {}, outfit2 = {};  // shirt colors of the outfit skins
};

// Also places whatever is centered on the head: HeadR * 0.85 is 0.612 units up from the neck, so
// the head circle reaches 0.108 below the joint and overlaps the torso.
constexpr float HeadR = 0.72f;
// Bone lengths and picture lengths both come from these, so a limb's picture keeps fitting its
// bone when a value changes.
constexpr float UpperArm = 0.40f, ForeArm = 0.36f, Leg = 0.70f;

const Color Ink = Hex(0x2B2340);
const Color White = Hex(0xFFFFFF);

// A scale above 1 enlarges the white but shrinks the iris and pupil. At 1.22 the white's half
// width grows from 0.13 to about 0.159 while the iris radius falls from 0.092 to about 0.078, so
// more white shows and the look is startled.
void Eyes(Painter& p, const Look& look, float scale) {
    for (float s : {-1.0f, 1.0f}) {
        Vector2 c{s * 0.25f, 0};
        p.Draw(Ellipse(c, 0.13f * scale, 0.16f * scale), {White, 0.03f, 0.05f, Ink});
        p.Fill(Circle(c + Vector2{0.01f * s, -0.025f}, 0.092f * (scale > 1 ? 0.85f : 1)), look.iris);
        p.Fill(Circle(c + Vector2{0.01f * s, -0.025f}, 0.05f * (scale > 1 ? 0.8f : 1)), Ink);
        // This offset is not multiplied by s, so the highlight sits on the same side in both eyes,
        // as if lit from one direction.
        p.Fill(Circle(c + Vector2{-0.03f, 0.035f}, 0.03f), White);
    }
}

void ClosedEyes(Painter& p) {
    // Angles 200 to 340 select the lower part of the circle, so the closed lid sags in the middle.
    for (float s : {-1.0f, 1.0f}) p.Fill(Arc({s * 0.25f, 0.05f}, 0.11f, 0.05f, 200, 340), Ink);
}

// The head bone's x runs up the face, so the offset after each painter is a height: 0.64 for the
// open eyes, 0.42 for the cheeks, 0.32 for the smile. The eyes and mouth slots hold several
// pictures each, and the animations swap them by name.
void AddFace(RigBuilder& rig, const Look& look) {
    rig.Region("eyes", "eyes_open", 0.9f, 0.5f, [&](Painter& p) { Eyes(p, look, 1); }, 0.64f, 0, -90);
    rig.Region("eyes", "eyes_closed", 0.9f, 0.5f, ClosedEyes, 0.64f, 0, -90);
    rig.Region("eyes", "eyes_wide", 0.9f, 0.5f, [&](Painter& p) { Eyes(p, look, 1.22f); }, 0.66f, 0, -90);
    Color mouth = Hex(0x5A1E32), tongue = Hex(0xF28482);
    rig.Region("mouth", "mouth_smile", 0.5f, 0.4f, [&](Painter& p) { p.Fill(Arc({0, 0.07f}, 0.16f, 0.055f, 215, 325), mouth); },
               0.32f, 0, -90);
    rig.Region("mouth", "mouth_open", 0.5f, 0.4f, [&](Painter& p) {
        // The cut at 0.07 flattens the top of an ellipse that would otherwise reach 0.14. The same
        // shape then clips the tongue, which would hang out below the mouth without it.
        auto shape = Intersect(Ellipse({0, 0.02f}, 0.15f, 0.12f), Below(0.07f));
        p.Draw(shape, {mouth, 0.025f, 0.0f, Ink});
        p.Fill(Intersect(shape, Ellipse({0, -0.09f}, 0.1f, 0.07f)), tongue);
    }, 0.32f, 0, -90);
    rig.Region("mouth", "mouth_o", 0.5f, 0.4f, [&](Painter& p) { p.Draw(Ellipse({0, 0}, 0.07f, 0.09f), {mouth, 0.025f, 0, Ink}); },
               0.3f, 0, -90);
    rig.Region("cheeks", "cheeks", 1.2f, 0.3f, [&](Painter& p) {
        for (float s : {-1.0f, 1.0f}) p.Fill(Ellipse({s * 0.43f, 0}, 0.11f, 0.065f), {1.0f, 0.45f, 0.5f, 0.45f});
    }, 0.42f, 0, -90);
}

RigBuilder Character(const Look& look) {
    RigBuilder rig(look.name, PixelsPerUnit);
    // Rotations add up along the parents. The body turns to 90 degrees, so its x points up and its
    // positive y points to the picture's left. That puts arm_L at 90 + 160 = 250 degrees and arm_R
    // at 90 - 160 = -70, both hanging down and slightly outwards. Left and right therefore mirror
    // by flipping the sign of y and of the angle.
    rig.Bone("root", "", 0, 0)
        .Bone("hips", "root", 0, 1.02f)
        .Bone("body", "hips", 0, 0.02f, 90, 1.0f)
        .Bone("bone_Head_Main", "body", 1.0f, 0, 0, HeadR * 2)
        .Bone("hair", "bone_Head_Main", 1.3f, 0, 0, 0.3f)
        .Bone("arm_L", "body", 0.86f, 0.56f, 160, UpperArm)
        .Bone("forearm_L", "arm_L", UpperArm, 0, 18, ForeArm)
        .Bone("hand_L", "forearm_L", ForeArm, 0)
        .Bone("arm_R", "body", 0.86f, -0.56f, -160, UpperArm)
        .Bone("forearm_R", "arm_R", UpperArm, 0, -18, ForeArm)
        .Bone("hand_R", "forearm_R", ForeArm, 0)
        .Bone("leg_L", "hips", -0.27f, 0.02f, -90, Leg)
        .Bone("foot_L", "leg_L", Leg + 0.08f, 0, 90)
        .Bone("leg_R", "hips", 0.27f, 0.02f, -90, Leg)
        .Bone("foot_R", "leg_R", Leg + 0.08f, 0, 90);
    // These bones exist only for their own style. The slots further down test the same style,
    // because a slot needs its bone.
    if (look.style == Hair::Pigtails) {
        rig.Bone("pigtail_L", "bone_Head_Main", 0.85f, 0.68f, 140, 0.5f).Bone("pigtail_R", "bone_Head_Main", 0.85f, -0.68f, -140, 0.5f);
    } else if (look.style == Hair::Ears) {
        rig.Bone("ear_L", "bone_Head_Main", 1.05f, 0.5f, 35, 0.3f).Bone("ear_R", "bone_Head_Main", 1.05f, -0.5f, -35, 0.3f);
    }

    // Back to front.
    if (look.style == Hair::Pigtails) rig.Slot("pigtail_L", "pigtail_L", "pigtail").Slot("pigtail_R", "pigtail_R", "pigtail");
    if (look.style == Hair::Ears) rig.Slot("ear_L", "ear_L", "ear").Slot("ear_R", "ear_R", "ear");
    // Legs come before the torso and arms after it, so the torso covers the hip joints while the
    // arms pass in front of the body.
    rig.Slot("leg_L", "leg_L", "leg").Slot("leg_R", "leg_R", "leg").Slot("foot_L", "foot_L", "foot_L").Slot("foot_R", "foot_R", "foot_R");
    rig.Slot("torso", "body", "torso");
    // Within an arm, the forearm covers the end of the sleeve and the hand covers the end of the
    // forearm.
    for (const char* side : {"L", "R"}) {
        std::string s = side;
        rig.Slot("arm_" + s, "arm_" + s, "sleeve").Slot("forearm_" + s, "forearm_" + s, "forearm").Slot("hand_" + s, "hand_" + s, "hand");
    }
    rig.Slot("head", "bone_Head_Main", "head");
    if (look.style != Hair::Ears) rig.Slot("hair_cap", "bone_Head_Main", "hair_cap");
    // These names must match the pictures painted in the style branches below.
    rig.Slot("hair", "hair", look.style == Hair::Ears ? "antenna" : look.style == Hair::Tuft ? "tuft" : "bow");
    // The face shown until an animation attaches other eyes or another mouth.
    rig.Slot("cheeks", "bone_Head_Main", "cheeks").Slot("eyes", "bone_Head_Main", "eyes_open").Slot("mouth", "bone_Head_Main", "mouth_smile");
    // Shows only with a skin that has a hat (the default skin has none).
    rig.Slot("hat", "bone_Head_Main", "hat");

    // The torso and sleeves in a shirt color; outfit skins repaint them.
    auto dress = [&](Color shirt, const std::string& skin) {
        // Bone-space regions: the body bone points up (its x is the picture's up), so parts on it turn by -90.
        rig.Region("torso", "torso", 1.45f, 1.35f, [&](Painter& p) {
            auto torso = RoundBox({0, 0}, {0.62f, 0.58f}, 0.45f);
            p.Draw(torso, {shirt});
            if (look.furry) p.Fill(Ellipse({0, 0.02f}, 0.38f, 0.36f), Lighter(look.accent, 0.2f));
            // Cutting the pants out of the torso shape makes them follow its silhouette. They are
            // painted after the belly, whose ellipse reaches down to -0.34, so that the waistline
            // at -0.28 covers its lower end.
            auto pants = Intersect(torso, Below(-0.28f));
            p.Draw(pants, {look.pants});
            if (look.style == Hair::Tuft) p.Draw(Star({0, 0.1f}, 0.2f, 0.09f, 5, 90, 0.02f), {look.accent, 0.025f, 0.1f});
            if (look.style == Hair::Pigtails) {
                // Joining two circles and a triangle into one shape gives the heart a single
                // outline; drawn one by one, the pieces would show their own outlines inside it.
                p.Draw(Union(Circle({-0.08f, 0.14f}, 0.1f), Union(Circle({0.08f, 0.14f}, 0.1f),
                       Polygon({{-0.17f, 0.1f}, {0.17f, 0.1f}, {0, -0.1f}}, 0.01f))), {look.accent, 0.025f, 0.1f});
            }
            if (look.furry) {
                // Two straps in the pants color, starting at the waistline so that they join the
                // pants.
                for (float s : {-1.0f, 1.0f}) p.Draw(Capsule({s * 0.3f, -0.28f}, {s * 0.36f, 0.2f}, 0.05f), {look.pants, 0.02f});
            }
        }, 0.48f, 0, -90, skin);
        // The picture is centered but the bone starts at the shoulder, so the shift by UpperArm /
        // 2 lays the sleeve along the bone. The width 0.40 + 0.3 = 0.70 holds a capsule 0.40 + 2 *
        // 0.13 = 0.66 long, leaving 0.02 at either end for the soft edge. Forearms and legs are
        // sized the same way; keep that margin when changing a radius.
        for (const char* slot : {"arm_L", "arm_R"})
            rig.Region(slot, "sleeve", UpperArm + 0.3f, 0.3f, [&](Painter& p) {
                p.Draw(Capsule({-UpperArm / 2, 0}, {UpperArm / 2, 0}, 0.13f), {shirt});
            }, UpperArm / 2, 0, 0, skin);
    };
    // A furry body wears no shirt, so torso and sleeves take the skin color.
    dress(look.furry ? look.skin : look.shirt, "default");
    // The outfit skins hold only a torso and sleeves, the two places where the shirt color
    // appears; a furry look gets neither skin.
    if (!look.furry) {
        dress(look.outfit1, "outfit_sunny");
        dress(look.outfit2, "outfit_berry");
    }
    // A party hat, perched a little to one side.
    rig.Region("hat", "hat", 1.0f, 1.1f, [&](Painter& p) {
        std::vector<Vector2> cone = {{-0.34f, -0.4f}, {0.34f, -0.4f}, {0.03f, 0.44f}};
        p.Draw(Polygon(cone, 0.04f), {look.accent, 0.035f, 0.15f});
        // The stripes are clipped to the cone without its 0.04 rounding. The outline takes up the
        // outer 0.035 of the rounded cone, so the stripes end 0.005 short of it and never paint
        // over it.
        for (float y : {-0.18f, 0.06f})
            p.Fill(Intersect(Polygon(cone, 0.0f), RoundBox({0, y}, {0.5f, 0.045f}, 0.04f)), Lighter(look.accent, 0.55f));
        p.Draw(Circle({0.03f, 0.46f}, 0.09f), {Hex(0xFF595E), 0.03f});
    }, HeadR * 0.85f + 0.9f, -0.22f, -90 - 15, "hat_party");
    for (const char* slot : {"forearm_L", "forearm_R"})
        rig.Region(slot, "forearm", ForeArm + 0.26f, 0.26f, [&](Painter& p) {
            // Slightly thinner than the sleeve, 0.11 against 0.13, so the arm seems to come out of
            // it.
            p.Draw(Capsule({-ForeArm / 2, 0}, {ForeArm / 2, 0}, 0.11f), {look.skin});
        }, ForeArm / 2, 0, 0);
    for (const char* slot : {"hand_L", "hand_R"})
        rig.Region(slot, "hand", 0.38f, 0.38f, [&](Painter& p) { p.Draw(Circle({0, 0}, 0.155f), {look.skin}); }, 0.06f, 0);
    for (const char* slot : {"leg_L", "leg_R"})
        rig.Region(slot, "leg", Leg + 0.34f, 0.34f, [&](Painter& p) {
            p.Draw(Capsule({-Leg / 2, 0}, {Leg / 2, 0}, 0.15f), {look.pants});
        }, Leg / 2, 0, 0);
    // Feet turn back to upright on their bones; toes point outwards.
    rig.Region("foot_L", "foot_L", 0.6f, 0.36f, [&](Painter& p) { p.Draw(Ellipse({-0.04f, 0}, 0.25f, 0.14f), {look.shoes}); }, 0, 0, 0);
    rig.Region("foot_R", "foot_R", 0.6f, 0.36f, [&](Painter& p) { p.Draw(Ellipse({0.04f, 0}, 0.25f, 0.14f), {look.shoes}); }, 0, 0, 0);
    // The head bone points up too: head-space pictures are upright with (0, 0) at the neck.
    rig.Region("head", "head", 1.6f, 1.6f, [&](Painter& p) { p.Draw(Circle({0, 0}, HeadR), {look.skin, 0.035f, 0.12f}); },
               HeadR * 0.85f, 0, -90);
    AddFace(rig, look);

    if (look.style == Hair::Tuft) {
        rig.Region("hair_cap", "hair_cap", 1.6f, 1.6f, [&](Painter& p) {
            // Shares the head's center and is 0.02 larger, so it covers the head's outline. Hair
            // fills everything above 0.28, and the extra circle adds a lock on the left that hangs
            // down to 0.02; the intersection keeps it within the skull.
            auto cap = Intersect(Circle({0, 0}, HeadR + 0.02f), Union(Above(0.28f), Circle({-0.45f, 0.3f}, 0.28f)));
            p.Draw(cap, {look.hair});
        }, HeadR * 0.85f, 0, -90);
        rig.Region("hair", "tuft", 0.8f, 0.7f, [&](Painter& p) {
            // The three strands start from the same point, so their union reads as one tuft
            // growing out of the crown.
            auto tuft = Union(Capsule({0, -0.2f}, {-0.2f, 0.12f}, 0.09f),
                              Union(Capsule({0, -0.2f}, {0.02f, 0.22f}, 0.1f), Capsule({0, -0.2f}, {0.22f, 0.1f}, 0.08f)));
            p.Draw(tuft, {look.hair});
        }, 0.12f, 0, -90);
    } else if (look.style == Hair::Pigtails) {
        rig.Region("hair_cap", "hair_cap", 1.7f, 1.7f, [&](Painter& p) {
            // Three circles hang below the hairline at 0.36 as scalloped bangs, down to 0.14 at
            // the sides and 0.22 in the middle.
            auto bangs = Union(Circle({-0.32f, 0.4f}, 0.26f), Union(Circle({0.0f, 0.48f}, 0.26f), Circle({0.32f, 0.4f}, 0.26f)));
            auto cap = Intersect(Circle({0, 0}, HeadR + 0.04f), Union(Above(0.36f), bangs));
            p.Draw(cap, {look.hair});
        }, HeadR * 0.85f, 0, -90);
        for (const char* slot : {"pigtail_L", "pigtail_R"})
            rig.Region(slot, "pigtail", 0.8f, 0.56f, [&](Painter& p) {
                p.Draw(Ellipse({0.06f, 0}, 0.3f, 0.2f), {look.hair});
                // The hair band. With the picture shifted by 0.28, it sits 0.28 - 0.25 = 0.03 from
                // the start of the bone, so the tail swings from its band.
                p.Draw(Ellipse({-0.25f, 0}, 0.06f, 0.1f), {look.accent, 0.025f});
            }, 0.28f, 0);
        rig.Region("hair", "bow", 0.7f, 0.45f, [&](Painter& p) {
            p.Draw(Polygon({{0, 0}, {-0.28f, 0.15f}, {-0.28f, -0.15f}}, 0.03f), {look.accent});
            p.Draw(Polygon({{0, 0}, {0.28f, 0.15f}, {0.28f, -0.15f}}, 0.03f), {look.accent});
            // The knot goes last to cover the point where the two loops meet.
            p.Draw(Circle({0, 0}, 0.07f), {Darker(look.accent, 0.1f)});
        }, -0.12f, 0.25f, -90 + 15);
    } else {
        rig.Region("hair", "antenna", 0.4f, 0.7f, [&](Painter& p) {
            p.Draw(Capsule({0, -0.3f}, {0, 0.12f}, 0.035f), {Darker(look.skin, 0.2f), 0.02f});
            p.Draw(Circle({0, 0.18f}, 0.1f), {look.accent});
            p.Fill(Circle({-0.03f, 0.22f}, 0.03f), {1, 1, 1, 0.8f});
        }, 0.15f, 0, -90);
        for (const char* slot : {"ear_L", "ear_R"})
            rig.Region(slot, "ear", 0.6f, 0.6f, [&](Painter& p) {
                // The ear slots are first in the draw order, so the head hides the part of this
                // circle that overlaps it.
                p.Draw(Circle({0, 0}, 0.24f), {look.skin});
                p.Fill(Circle({0, 0}, 0.12f), Lighter(look.accent, 0.1f));
            }, 0.1f, 0, -90);
    }

    // In "walk" the feet are back down at 0.5 s (left) and 1.0 s (right), and "step" fires 0.02 s
    // before each. In the animations below, a bone's track ends on the values it starts with, so a
    // loop shows no jump in the pose; keep this when editing keys. Rotation keys add to the rest
    // pose: -75 on arm_L turns it from 250 to 175 degrees, almost level.
    rig.DeclareEvent("step");
    // Fires on landing, not on takeoff: its keys at 0.45 s in "surprised" and at 0.5 s and 1.1 s
    // in "dance_jump" are the times when the root is back at height 0.
    rig.DeclareEvent("jump");

    // --- idle: breathing, a little sway, a blink ----------------------------------
    rig.Animation("idle", 2.4f)
        .Scale("body", {{0, 1, 1}, {1.2f, 1.035f, 0.985f}, {2.4f, 1, 1}})
        .Translate("hips", {{0, 0, 0}, {1.2f, 0, -0.02f}, {2.4f, 0, 0}})
        .Rotate("bone_Head_Main", {{0, 0}, {0.7f, 2.5f}, {1.8f, -2}, {2.4f, 0}})
        .Rotate("arm_L", {{0, 0}, {1.2f, -4}, {2.4f, 0}})
        .Rotate("arm_R", {{0, 0}, {1.2f, 4}, {2.4f, 0}})
        .Rotate("forearm_L", {{0, 0}, {1.3f, -4}, {2.4f, 0}})
        .Rotate("forearm_R", {{0, 0}, {1.3f, 4}, {2.4f, 0}})
        .Attach("eyes", {{0, "eyes_open"}, {1.9f, "eyes_closed"}, {2.02f, "eyes_open"}});

    // --- talk: mouth shapes, nods and a gesturing hand ----------------------------------
    rig.Animation("talk", 1.6f)
        .Attach("mouth", {{0, "mouth_open"}, {0.16f, "mouth_smile"}, {0.3f, "mouth_o"}, {0.44f, "mouth_open"},
                          {0.6f, "mouth_smile"}, {0.76f, "mouth_open"}, {0.92f, "mouth_o"}, {1.06f, "mouth_smile"},
                          {1.22f, "mouth_open"}, {1.4f, "mouth_smile"}})
        .Rotate("bone_Head_Main", {{0, 0}, {0.4f, -5}, {0.9f, 4}, {1.3f, -2}, {1.6f, 0}})
        .Rotate("body", {{0, 0}, {0.8f, -2}, {1.6f, 0}})
        .Rotate("arm_R", {{0, 0}, {0.35f, 55}, {0.8f, 42}, {1.15f, 58}, {1.6f, 0}})
        .Rotate("forearm_R", {{0, 0}, {0.35f, 55}, {0.8f, 35}, {1.15f, 60}, {1.6f, 0}})
        .Rotate("arm_L", {{0, 0}, {0.8f, -6}, {1.6f, 0}})
        .Scale("body", {{0, 1, 1}, {0.8f, 1.02f, 0.99f}, {1.6f, 1, 1}})
        .Attach("eyes", {{0, "eyes_open"}, {1.2f, "eyes_closed"}, {1.3f, "eyes_open"}});

    // --- walk (in place): alternate steps, bobbing, swinging arms ------------------------
    rig.Animation("walk", 1.0f)
        .Translate("leg_L", {{0, 0, 0}, {0.25f, 0, 0.16f}, {0.5f, 0, 0}, {1.0f, 0, 0}})
        .Translate("leg_R", {{0, 0, 0}, {0.5f, 0, 0}, {0.75f, 0, 0.16f}, {1.0f, 0, 0}})
        .Rotate("foot_L", {{0, 0}, {0.25f, -12}, {0.5f, 0}, {1.0f, 0}})
        .Rotate("foot_R", {{0, 0}, {0.5f, 0}, {0.75f, 12}, {1.0f, 0}})
        .Translate("hips", {{0, 0, 0}, {0.25f, 0, 0.06f}, {0.5f, 0, 0}, {0.75f, 0, 0.06f}, {1.0f, 0, 0}})
        .Rotate("body", {{0, 0}, {0.25f, -3}, {0.5f, 0}, {0.75f, 3}, {1.0f, 0}})
        .Rotate("bone_Head_Main", {{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, -2}, {1.0f, 0}})
        .Rotate("arm_L", {{0, 0}, {0.25f, 18}, {0.5f, 0}, {0.75f, -18}, {1.0f, 0}})
        .Rotate("arm_R", {{0, 0}, {0.25f, 18}, {0.5f, 0}, {0.75f, -18}, {1.0f, 0}})
        .Event(0.48f, "step", "left")
        .Event(0.98f, "step", "right");

    // --- surprised (a reaction): a startled hop with arms up ------------------------------
    rig.Animation("surprised", 1.3f)
        .Translate("root", {{0, 0, 0, ease::Out()}, {0.22f, 0, 0.38f, ease::In()}, {0.45f, 0, 0}, {1.3f, 0, 0}})
        .Scale("body", {{0, 1, 1}, {0.2f, 0.94f, 1.08f}, {0.48f, 1.08f, 0.92f, ease::Back()}, {0.75f, 1, 1}, {1.3f, 1, 1}})
        .Rotate("arm_L", {{0, 0, 0, ease::Back()}, {0.25f, -75}, {1.0f, -70}, {1.3f, 0}})
        .Rotate("arm_R", {{0, 0, 0, ease::Back()}, {0.25f, 75}, {1.0f, 70}, {1.3f, 0}})
        .Rotate("forearm_L", {{0, 0}, {0.25f, -25}, {1.0f, -20}, {1.3f, 0}})
        .Rotate("forearm_R", {{0, 0}, {0.25f, 25}, {1.0f, 20}, {1.3f, 0}})
        .Rotate("bone_Head_Main", {{0, 0}, {0.3f, -7}, {0.9f, 0}, {1.3f, 0}})
        .Attach("eyes", {{0, "eyes_wide"}, {1.05f, "eyes_open"}})
        .Attach("mouth", {{0, "mouth_o"}, {1.05f, "mouth_smile"}})
        .Event(0.45f, "jump");

    // --- dance: hips sway, both hands up and waving -----------------------------------------
    rig.Animation("dance", 2.0f)
        .Translate("hips", {{0, 0, 0}, {0.5f, 0.12f, -0.04f}, {1.0f, 0, 0}, {1.5f, -0.12f, -0.04f}, {2.0f, 0, 0}})
        .Rotate("hips", {{0, 0}, {0.5f, -5}, {1.0f, 0}, {1.5f, 5}, {2.0f, 0}})
        .Rotate("body", {{0, 0}, {0.5f, 8}, {1.0f, 0}, {1.5f, -8}, {2.0f, 0}})
        .Rotate("bone_Head_Main", {{0, 0}, {0.5f, -9}, {1.0f, 0}, {1.5f, 9}, {2.0f, 0}})
        .Rotate("arm_L", {{0, -110}, {0.5f, -130}, {1.0f, -110}, {1.5f, -130}, {2.0f, -110}})
        .Rotate("arm_R", {{0, 130}, {0.5f, 110}, {1.0f, 130}, {1.5f, 110}, {2.0f, 130}})
        .Rotate("forearm_L", {{0, -35}, {0.25f, 10}, {0.5f, -35}, {0.75f, 10}, {1.0f, -35}, {1.25f, 10}, {1.5f, -35}, {1.75f, 10}, {2.0f, -35}})
        .Rotate("forearm_R", {{0, -10}, {0.25f, 35}, {0.5f, -10}, {0.75f, 35}, {1.0f, -10}, {1.25f, 35}, {1.5f, -10}, {1.75f, 35}, {2.0f, -10}})
        .Translate("leg_L", {{0, 0, 0}, {0.5f, 0, 0.08f}, {1.0f, 0, 0}, {2.0f, 0, 0}})
        .Translate("leg_R", {{0, 0, 0}, {1.0f, 0, 0}, {1.5f, 0, 0.08f}, {2.0f, 0, 0}})
        .Attach("eyes", {{0, "eyes_closed"}, {1.0f, "eyes_open"}, {1.9f, "eyes_closed"}})
        .Attach("mouth", {{0, "mouth_open"}});

    // --- dance_jump: two hops with pumping arms, leaning into each ------------------------------------
    rig.Animation("dance_jump", 1.2f)
        .Translate("root", {{0, 0, 0, ease::Out()}, {0.25f, 0, 0.42f, ease::In()}, {0.5f, 0, 0}, {0.6f, 0, 0, ease::Out()},
                            {0.85f, 0, 0.42f, ease::In()}, {1.1f, 0, 0}, {1.2f, 0, 0}})
        .Rotate("root", {{0, 0}, {0.25f, -7}, {0.5f, 0}, {0.85f, 7}, {1.1f, 0}, {1.2f, 0}})
        .Scale("body", {{0, 1.06f, 0.94f}, {0.12f, 0.95f, 1.07f}, {0.45f, 1, 1}, {0.55f, 1.08f, 0.92f}, {0.7f, 0.95f, 1.07f},
                        {1.05f, 1, 1}, {1.2f, 1.06f, 0.94f}})
        .Rotate("arm_L", {{0, -20}, {0.25f, -150}, {0.55f, -20}, {0.85f, -150}, {1.2f, -20}})
        .Rotate("arm_R", {{0, 20}, {0.25f, 150}, {0.55f, 20}, {0.85f, 150}, {1.2f, 20}})
        .Rotate("forearm_L", {{0, 30}, {0.25f, -10}, {0.55f, 30}, {0.85f, -10}, {1.2f, 30}})
        .Rotate("forearm_R", {{0, -30}, {0.25f, 10}, {0.55f, -30}, {0.85f, 10}, {1.2f, -30}})
        .Translate("leg_L", {{0, 0, 0}, {0.25f, 0.03f, 0.1f}, {0.5f, 0, 0}, {0.85f, 0.03f, 0.1f}, {1.1f, 0, 0}, {1.2f, 0, 0}})
        .Translate("leg_R", {{0, 0, 0}, {0.25f, -0.03f, 0.1f}, {0.5f, 0, 0}, {0.85f, -0.03f, 0.1f}, {1.1f, 0, 0}, {1.2f, 0, 0}})
        .Attach("eyes", {{0, "eyes_closed"}})
        .Attach("mouth", {{0, "mouth_open"}})
        .Event(0.5f, "jump")
        .Event(1.1f, "jump");
    return rig;
}

}  // namespace

// Each entry lists the fields of Look in their declared order. The vector's order is the order in
// which callers receive the characters.
std::vector<RigBuilder> BuildCharacters() {
    std::vector<RigBuilder> out;
    out.push_back(Character({"tovik", Hex(0xF7C9A1), Hex(0x2EC4B6), Hex(0x3D5A80), Hex(0xE76F51), Hex(0x8D5524), Hex(0xFFD166),
                             Hex(0x3A86FF), Hair::Tuft, false, Hex(0xFFB703), Hex(0xE63946)}));
    out.push_back(Character({"mira", Hex(0xD9A27C), Hex(0xB5179E), Hex(0x5E2A84), Hex(0xFFD166), Hex(0x2B2D42), Hex(0xFF8FAB),
                             Hex(0x6A4C93), Hair::Pigtails, false, Hex(0xFFB703), Hex(0x06D6A0)}));
    // The outfit colors are left out because a furry look is not dressed in outfits.
    out.push_back(Character({"bobo", Hex(0x8AC926), Hex(0x8AC926), Hex(0xFF924C), Hex(0x6A4C93), Hex(0x8AC926), Hex(0xFFE66D),
                             Hex(0x1B263B), Hair::Ears, true}));
    return out;
}

}  // namespace chargen
