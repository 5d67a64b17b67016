/*
 * Turns skeleton JSON text into a SkeletonData, or throws a ContentException that names the
 * element at fault. Load takes the text from a file and supplies a PNG texture loader; Read checks
 * size and nesting, parses, and hands the tree to a Reader used for that one document. The Reader
 * fills a single shared SkeletonData section by section, and later sections look up names in
 * earlier ones, so the order bones, slots, ik, skins, events, animations must hold. Everything is
 * checked while it is converted, and the first error ends the read with no partial result
 * returned.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/gfx/Png.h"
#include "engine/scene/SceneLoader.h"

namespace engine::skeleton {

using Json = nlohmann::json;

namespace {

// Reads one file, carrying the path of the element being read for messages.
class Reader {
public:
    // The label starts each error message and also becomes the data's name. The folder is what
    // attachment paths are resolved against. An empty texture loader is allowed: paths are still
    // checked, but attachments then get a null texture.
    Reader(std::string label, std::filesystem::path folder, SkeletonJson::TextureLoader textures)
        : label_(std::move(label)), folder_(std::move(folder)), textures_(std::move(textures)) {}

    std::shared_ptr<SkeletonData> Read(const Json& root);

private:
    // Being noreturn, this lets callers use the value just tested without an else branch, and lets
    // functions such as ColorField end on it without a return. A message reads like "label: bone
    // 'arm': 'x' must be a number"; an empty `where` drops the middle part.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentException(label_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }
    // Rejecting unknown keys turns a misspelt field into an error instead of a silently used
    // default. Keys that begin with an underscore are skipped, so an author can keep notes such as
    // "_comment" in the file. It also rejects non-objects, so callers may iterate the value's
    // items afterwards.
    void CheckKeys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(where, "must be an object");
        for (const auto& [k, v] : j.items()) {
            if (!k.empty() && k[0] == '_') continue;
            bool ok = false;
            for (const char* a : allowed) ok |= k == a;
            if (!ok) Fail(where, "unknown field '" + k + "'");
        }
    }
    // A missing field gives the fallback, which is not range checked; a field that is present but
    // null or of another type is an error.
    float Number(const Json& j, const char* field, const std::string& where, float fallback) const {
        auto it = j.find(field);
        if (it == j.end()) return fallback;
        if (!it->is_number()) Fail(where, std::string("'") + field + "' must be a number");
        double v = it->get<double>();
        // The test is made on the double, before narrowing, so that the cast stays within float's
        // range. The bound of 1e7 is also below 2^24 (16,777,216), so whole numbers that pass keep
        // their exact value as floats, which the event integers rely on.
        if (!std::isfinite(v) || std::fabs(v) > 1e7) Fail(where, std::string("'") + field + "' is out of range");
        return static_cast<float>(v);
    }
    bool Bool(const Json& j, const char* field, const std::string& where, bool fallback) const {
        auto it = j.find(field);
        if (it == j.end()) return fallback;
        if (!it->is_boolean()) Fail(where, std::string("'") + field + "' must be true or false");
        return it->get<bool>();
    }
    // `required` concerns only presence: an empty string that is written out passes, and a caller
    // that cannot use one has to test for it, as ReadBones does for names.
    std::string String(const Json& j, const char* field, const std::string& where, const std::string& fallback,
                       bool required = false) const {
        auto it = j.find(field);
        if (it == j.end()) {
            if (required) Fail(where, std::string("'") + field + "' is missing");
            return fallback;
        }
        if (!it->is_string()) Fail(where, std::string("'") + field + "' must be a string");
        return it->get<std::string>();
    }
    Color ColorField(const Json& j, const char* field, const std::string& where) const;
    Curve CurveField(const Json& j, const std::string& where) const;
    int BoneIndex(const std::string& name, const std::string& where, const char* field) const {
        int i = data_->FindBoneIndex(name);
        if (i < 0) Fail(where, std::string("'") + field + "' names unknown bone '" + name + "'");
        return i;
    }
    static std::string Q(const std::string& s) { return "'" + s + "'"; }

    void ReadBones(const Json& j);
    void ReadSlots(const Json& j);
    void ReadIk(const Json& j);
    void ReadSkins(const Json& j);
    void ReadEvents(const Json& j);
    void ReadAnimation(const std::string& name, const Json& j);
    std::shared_ptr<const gfx::Texture2D> Texture(const std::string& path, const std::string& where);
    template <typename T>
    std::shared_ptr<T> Keys(const Json& j, const std::string& where, int count, const char* const fields[],
                            const float fallback[], float& duration);

    std::string label_;
    std::filesystem::path folder_;
    SkeletonJson::TextureLoader textures_;
    // Created by Read and null before that, so the Read* methods and BoneIndex may only run from
    // within Read.
    std::shared_ptr<SkeletonData> data_;
    // Keyed by the path string exactly as authored, so attachments that share a path share one
    // texture object. A null result from the loader is remembered too and not asked for again.
    std::map<std::string, std::shared_ptr<const gfx::Texture2D>> loaded_;
};

// Accepts a hex string or a list of three or four channels in 0..1; a missing field means white
// and a missing alpha means opaque.
Color Reader::ColorField(const Json& j, const char* field, const std::string& where) const {
    auto it = j.find(field);
    if (it == j.end()) return Color::White();
    std::string f = std::string("'") + field + "'";
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail(where, f + " must be #RRGGBB or #RRGGBBAA");
        // Takes two hex digits at an offset and scales them to 0..1. "#FF8000" gives FF = 255 ->
        // 1, 80 = 128 -> about 0.502 and 00 -> 0, with alpha 1 because the string has 7
        // characters. The digit check above is needed first, since stoi would otherwise throw its
        // own exception or accept a sign.
        auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& v = (*it)[i];
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) Fail(where, f + " channels must be numbers in 0..1");
            c[i] = v.get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(where, f + " must be a color");
}

// A key without a curve is linear. An unknown word, or a list that does not hold four values,
// falls through to the last Fail.
Curve Reader::CurveField(const Json& j, const std::string& where) const {
    auto it = j.find("curve");
    if (it == j.end()) return Curve::Linear();
    if (it->is_string()) {
        if (*it == "linear") return Curve::Linear();
        if (*it == "stepped") return Curve::Stepped();
    } else if (it->is_array() && it->size() == 4) {
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) Fail(where, "'curve' values must be numbers");
            // Bounded before the conversion: a double beyond float's range does not convert.
            const double v = (*it)[i].get<double>();
            if (!std::isfinite(v) || std::fabs(v) > 1e7) Fail(where, "'curve' values are out of range");
            c[i] = static_cast<float>(v);
        }
        // Entries 0 and 2 are the x values of the two control points and run along time. Keeping
        // them in 0..1 stops the curve from doubling back, so one moment has one value. The y
        // values may leave 0..1, so [0.3, -0.5, 0.7, 1.5] is accepted and overshoots.
        if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) Fail(where, "'curve' control x values must be in 0..1");
        return Curve::Bezier(c[0], c[1], c[2], c[3]);
    }
    Fail(where, "'curve' must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
}

// Bones are stored in file order and a bone's index is its position in that list. The first is the
// root.
void Reader::ReadBones(const Json& j) {
    if (!j.is_array()) Fail("", "'bones' must be a list");
    if (j.empty()) Fail("", "'bones' is empty (a skeleton needs a root bone)");
    if (j.size() > SkeletonJson::MaxBones) Fail("", "too many bones");
    for (const Json& b : j) {
        std::string where = "bone " + std::to_string(data_->bones.size());
        if (!b.is_object()) Fail(where, "must be an object");
        BoneData bd;
        // The name is read before the other keys are checked so that later messages can use it;
        // until then the element is known only by its position, as in "bone 3".
        bd.name = String(b, "name", where, "", true);
        where = "bone " + Q(bd.name);
        CheckKeys(b, where, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY",
                             "inheritRotation", "inheritScale"});
        if (bd.name.empty()) Fail(where, "'name' is empty");
        if (data_->FindBoneIndex(bd.name) >= 0) Fail(where, "is defined twice");
        bd.index = int(data_->bones.size());
        // The lookup sees only bones already stored, and this one is not stored yet. A parent
        // therefore has to come earlier in the file, has a smaller index than its child, and can
        // never be the bone itself, which rules out cycles. For the same reason a "parent" on the
        // first bone fails as an unknown bone.
        if (b.contains("parent")) bd.parent = BoneIndex(String(b, "parent", where, ""), where, "parent");
        else if (bd.index > 0) Fail(where, "'parent' is missing (only the first bone is the root)");
        bd.length = Number(b, "length", where, 0);
        bd.x = Number(b, "x", where, 0);
        bd.y = Number(b, "y", where, 0);
        bd.rotation = Number(b, "rotation", where, 0);
        bd.scaleX = Number(b, "scaleX", where, 1);
        bd.scaleY = Number(b, "scaleY", where, 1);
        bd.shearX = Number(b, "shearX", where, 0);
        bd.shearY = Number(b, "shearY", where, 0);
        bd.inheritRotation = Bool(b, "inheritRotation", where, true);
        bd.inheritScale = Bool(b, "inheritScale", where, true);
        data_->bones.push_back(bd);
    }
}

// Slots keep file order, and their index is what skins and timelines refer to. The bone must
// exist, so bones have to be read first.
void Reader::ReadSlots(const Json& j) {
    if (!j.is_array()) Fail("", "'slots' must be a list");
    if (j.size() > SkeletonJson::MaxSlots) Fail("", "too many slots");
    for (const Json& s : j) {
        std::string where = "slot " + std::to_string(data_->slots.size());
        if (!s.is_object()) Fail(where, "must be an object");
        SlotData sd;
        sd.name = String(s, "name", where, "", true);
        where = "slot " + Q(sd.name);
        CheckKeys(s, where, {"name", "bone", "color", "attachment"});
        if (data_->FindSlotIndex(sd.name) >= 0) Fail(where, "is defined twice");
        sd.index = int(data_->slots.size());
        sd.bone = BoneIndex(String(s, "bone", where, "", true), where, "bone");
        sd.color = ColorField(s, "color", where);
        // A null attachment is treated like a missing one: the name stays empty, which the checks
        // after the skins take as "nothing to look up".
        if (s.contains("attachment") && !s["attachment"].is_null()) sd.attachment = String(s, "attachment", where, "");
        data_->slots.push_back(sd);
    }
}

void Reader::ReadIk(const Json& j) {
    if (!j.is_array()) Fail("", "'ik' must be a list");
    for (const Json& c : j) {
        std::string where = "ik " + std::to_string(data_->ikConstraints.size());
        if (!c.is_object()) Fail(where, "must be an object");
        IkConstraintData d;
        d.name = String(c, "name", where, "", true);
        where = "ik " + Q(d.name);
        CheckKeys(c, where, {"name", "bones", "target", "bendPositive", "mix"});
        auto bones = c.find("bones");
        if (bones == c.end() || !bones->is_array() || bones->empty() || bones->size() > 2)
            Fail(where, "'bones' must list one or two bones");
        for (const Json& b : *bones) {
            if (!b.is_string()) Fail(where, "'bones' must list bone names");
            d.bones.push_back(BoneIndex(b.get<std::string>(), where, "bones"));
        }
        // The two bones must be directly linked; a grandchild is refused. With upper -> lower ->
        // hand, [upper, lower] passes and [upper, hand] does not.
        if (d.bones.size() == 2 && data_->bones[size_t(d.bones[1])].parent != d.bones[0])
            Fail(where, "the second bone must be a child of the first");
        d.target = BoneIndex(String(c, "target", where, "", true), where, "target");
        // Walks from the target up to the root and refuses it if a constrained bone is met,
        // because such a target would move with the bones that reach for it. With upper -> lower
        // -> hand and bones [upper, lower], the target hand walks to lower and fails. The walk
        // ends because each parent index is smaller than its child's.
        for (int b : d.bones)
            for (int p = d.target; p >= 0; p = data_->bones[size_t(p)].parent)
                if (p == b) Fail(where, "the target may not be one of the bones or below them");
        d.bendPositive = Bool(c, "bendPositive", where, true);
        d.mix = Number(c, "mix", where, 1);
        data_->ikConstraints.push_back(d);
    }
    // The constraints run after every bone; bones of a later chain must not lie below an earlier one's... any order works for ours.
}

// Checks the path, then returns the cached texture or loads it. Any ".." component is refused,
// even in "a/../b.png", which would stay inside the folder.
std::shared_ptr<const gfx::Texture2D> Reader::Texture(const std::string& path, const std::string& where) {
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) Fail(where, "'path' must be a file name relative to the skeleton's folder");
    for (const auto& part : rel)
        if (part == "..") Fail(where, "'path' may not leave the skeleton's folder");
    if (!textures_) return nullptr;
    auto it = loaded_.find(path);
    if (it != loaded_.end()) return it->second;
    std::shared_ptr<const gfx::Texture2D> tex;
    try {
        // The pointer is non-const only up to here, since the name must be set before the texture
        // is stored and handed out as const.
        std::shared_ptr<gfx::Texture2D> loadedTexture = textures_(folder_ / rel);
        // Named by its path in the skeleton's folder: texture overrides refer to it so.
        if (loadedTexture) loadedTexture->SetName(path);
        tex = std::move(loadedTexture);
    } catch (const std::exception& e) {
        // Loader exceptions are rethrown as a ContentException, so the message tells which
        // attachment asked for the texture.
        Fail(where, std::string("texture '") + path + "' cannot be loaded: " + e.what());
    }
    loaded_[path] = tex;
    return tex;
}

// Skins map slot and key to an attachment, so slots must already be loaded. Slot and skin names
// are data here, not fields, so the underscore exception of CheckKeys does not apply to them.
void Reader::ReadSkins(const Json& j) {
    if (!j.is_object()) Fail("", "'skins' must be an object of skins");
    if (j.size() > SkeletonJson::MaxSkins) Fail("", "too many skins");
    auto add = [&](const std::string& skinName, const Json& s) {
        std::string where = "skin " + Q(skinName);
        if (!s.is_object()) Fail(where, "must be an object of slots");
        auto skin = std::make_shared<Skin>(skinName);
        for (const auto& [slotName, atts] : s.items()) {
            std::string sw = where + ": slot " + Q(slotName);
            int slot = data_->FindSlotIndex(slotName);
            if (slot < 0) Fail(sw, "no such slot");
            if (!atts.is_object()) Fail(sw, "must be an object of attachments");
            for (const auto& [key, a] : atts.items()) {
                std::string aw = sw + ": attachment " + Q(key);
                CheckKeys(a, aw, {"type", "path", "name", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"});
                if (String(a, "type", aw, "region") != "region") Fail(aw, "'type' must be \"region\"");
                auto r = std::make_shared<RegionAttachment>();
                // Two fallbacks chain here: the name defaults to the key and the path to the name
                // plus ".png". The key "eye" alone loads "eye.png"; with the name "eye_open" it
                // loads "eye_open.png" but is still found under "eye".
                r->name = String(a, "name", aw, key);
                r->path = String(a, "path", aw, r->name + ".png");
                r->x = Number(a, "x", aw, 0);
                r->y = Number(a, "y", aw, 0);
                r->rotation = Number(a, "rotation", aw, 0);
                r->scaleX = Number(a, "scaleX", aw, 1);
                r->scaleY = Number(a, "scaleY", aw, 1);
                r->width = Number(a, "width", aw, 1);
                r->height = Number(a, "height", aw, 1);
                if (r->width <= 0 || r->height <= 0) Fail(aw, "'width' and 'height' must be positive");
                r->color = ColorField(a, "color", aw);
                r->texture = Texture(r->path, aw);
                skin->SetAttachment(slot, key, std::move(r));
            }
        }
        // The JSON object yields its keys in sorted order, not file order, so the default skin is
        // put in front explicitly. The skins angry, blue and default end up as default, angry,
        // blue.
        if (skinName == "default") data_->skins.insert(data_->skins.begin(), std::move(skin));
        else data_->skins.push_back(std::move(skin));
    };
    for (const auto& [name, s] : j.items()) add(name, s);
    // Runs once all skins are in, because a slot's attachment may exist only in a skin other than
    // the default one. It is enough that a single skin has it for that very slot.
    for (const auto& slot : data_->slots)
        if (!slot.attachment.empty() && !(data_->DefaultSkin() && data_->DefaultSkin()->GetAttachment(slot.index, slot.attachment))) {
            bool anywhere = false;
            for (const auto& skin : data_->skins) anywhere |= skin->GetAttachment(slot.index, slot.attachment) != nullptr;
            if (!anywhere) Fail("slot " + Q(slot.name), "'attachment' names '" + slot.attachment + "', which no skin has");
        }
}

// These values are the defaults that an animation's event keys fall back on. The integer goes
// through Number, so 2.7 is accepted and cut to 2.
void Reader::ReadEvents(const Json& j) {
    if (!j.is_object()) Fail("", "'events' must be an object");
    for (const auto& [name, e] : j.items()) {
        std::string where = "event " + Q(name);
        CheckKeys(e, where, {"int", "float", "string"});
        EventData d;
        d.name = name;
        d.intValue = static_cast<int>(Number(e, "int", where, 0));
        d.floatValue = Number(e, "float", where, 0);
        d.stringValue = String(e, "string", where, "");
        data_->events.push_back(d);
    }
}

// Shared by the rotate, translate, scale and color timelines. `fields` and `fallback` must each
// hold at least `count` entries. `duration` is only ever raised, so one variable passed to several
// calls ends up as the latest key time. The caller must set the bone or slot on the result, which
// is not known here.
template <typename T>
std::shared_ptr<T> Reader::Keys(const Json& j, const std::string& where, int count, const char* const fields[],
                                const float fallback[], float& duration) {
    if (!j.is_array() || j.empty()) Fail(where, "must be a non-empty list of keys");
    if (j.size() > SkeletonJson::MaxKeys) Fail(where, "too many keys");
    auto t = std::make_shared<T>();
    for (size_t i = 0; i < j.size(); ++i) {
        std::string kw = where + " key " + std::to_string(i);
        const Json& k = j[i];
        if (!k.is_object()) Fail(kw, "must be an object");
        for (const auto& [name, v] : k.items()) {
            if (name == "time" || name == "curve" || (!name.empty() && name[0] == '_')) continue;
            bool ok = false;
            for (int f = 0; f < count; ++f) ok |= name == fields[f];
            if (!ok) Fail(kw, "unknown field '" + name + "'");
        }
        if (!k.contains("time")) Fail(kw, "'time' is missing");
        Keyframe key;
        key.time = Number(k, "time", kw, 0);
        if (key.time < 0) Fail(kw, "'time' is negative");
        // Keys must already be in time order, but equal times are allowed: 0, 0.5, 0.5 passes and
        // 0.5, 0.4 fails.
        if (!t->keys.empty() && key.time < t->keys.back().time) Fail(kw, "'time' is before the previous key's");
        // An omitted field takes the neutral fallback, not the previous key's value. A translate
        // key {"time": 1, "x": 5} sets y to 0, and a scale key with only x sets y to 1.
        for (int f = 0; f < count; ++f) key.values[f] = Number(k, fields[f], kw, fallback[f]);
        key.curve = CurveField(k, kw);
        duration = std::max(duration, key.time);
        t->keys.push_back(key);
    }
    return t;
}

// Collects timelines and events while `duration` tracks the latest key among them. Bones, slots,
// skins and events must be complete, because the names used here are resolved against them.
void Reader::ReadAnimation(const std::string& name, const Json& j) {
    std::string where = "animation " + Q(name);
    CheckKeys(j, where, {"duration", "bones", "slots", "events"});
    float duration = 0;
    std::vector<std::shared_ptr<const Timeline>> timelines;
    if (auto bones = j.find("bones"); bones != j.end()) {
        if (!bones->is_object()) Fail(where, "'bones' must be an object");
        for (const auto& [boneName, tl] : bones->items()) {
            std::string bw = where + ": bone " + Q(boneName);
            int bone = data_->FindBoneIndex(boneName);
            if (bone < 0) Fail(bw, "no such bone");
            CheckKeys(tl, bw, {"rotate", "translate", "scale"});
            static const char* const angle[] = {"angle"};
            static const char* const xy[] = {"x", "y"};
            static const float zero[] = {0, 0}, one[] = {1, 1};
            if (tl.contains("rotate")) {
                auto t = Keys<RotateTimeline>(tl["rotate"], bw + ": rotate", 1, angle, zero, duration);
                t->bone = bone;
                timelines.push_back(t);
            }
            if (tl.contains("translate")) {
                auto t = Keys<TranslateTimeline>(tl["translate"], bw + ": translate", 2, xy, zero, duration);
                t->bone = bone;
                timelines.push_back(t);
            }
            if (tl.contains("scale")) {
                auto t = Keys<ScaleTimeline>(tl["scale"], bw + ": scale", 2, xy, one, duration);
                t->bone = bone;
                timelines.push_back(t);
            }
        }
    }
    if (auto slots = j.find("slots"); slots != j.end()) {
        if (!slots->is_object()) Fail(where, "'slots' must be an object");
        for (const auto& [slotName, tl] : slots->items()) {
            std::string sw = where + ": slot " + Q(slotName);
            int slot = data_->FindSlotIndex(slotName);
            if (slot < 0) Fail(sw, "no such slot");
            CheckKeys(tl, sw, {"attachment", "color"});
            if (tl.contains("color")) {
                // Colors are keyed as one "color" field; spread into four channels.
                Json keys = tl["color"];
                // Only the type is tested here; an empty list passes through the loop unchanged
                // and is refused by Keys.
                if (!keys.is_array()) Fail(sw + ": color", "must be a non-empty list of keys");
                Json spread = Json::array();
                for (size_t i = 0; i < keys.size(); ++i) {
                    std::string kw = sw + ": color key " + std::to_string(i);
                    if (!keys[i].is_object()) Fail(kw, "must be an object");
                    Color c = ColorField(keys[i], "color", kw);
                    // The copy keeps the time and curve for Keys, but "color" has to go because
                    // Keys would report it as unknown. "#FF000080" becomes r 1, g 0, b 0 and a
                    // 128/255, about 0.502.
                    Json k = keys[i];
                    k.erase("color");
                    k["r"] = c.r, k["g"] = c.g, k["b"] = c.b, k["a"] = c.a;
                    spread.push_back(k);
                }
                static const char* const rgba[] = {"r", "g", "b", "a"};
                static const float white[] = {1, 1, 1, 1};
                auto t = Keys<ColorTimeline>(spread, sw + ": color", 4, rgba, white, duration);
                t->slot = slot;
                timelines.push_back(t);
            }
            if (tl.contains("attachment")) {
                // Handled apart from Keys because the values are names and there is nothing to
                // blend: "curve" is refused as an unknown field. Unlike in Keys, a missing time
                // counts as 0.
                const Json& keys = tl["attachment"];
                std::string aw = sw + ": attachment";
                if (!keys.is_array() || keys.empty()) Fail(aw, "must be a non-empty list of keys");
                if (keys.size() > SkeletonJson::MaxKeys) Fail(aw, "too many keys");
                auto t = std::make_shared<AttachmentTimeline>();
                t->slot = slot;
                for (size_t i = 0; i < keys.size(); ++i) {
                    std::string kw = aw + " key " + std::to_string(i);
                    CheckKeys(keys[i], kw, {"time", "name"});
                    float time = Number(keys[i], "time", kw, 0);
                    if (time < 0 || (!t->times.empty() && time < t->times.back())) Fail(kw, "'time' is out of order");
                    std::string att;
                    // A missing or null name is stored as an empty string and needs no skin to
                    // have it. A given name must exist for this slot in at least one skin, so a
                    // mistyped name fails at load.
                    if (keys[i].contains("name") && !keys[i]["name"].is_null()) {
                        att = String(keys[i], "name", kw, "");
                        bool known = false;
                        for (const auto& skin : data_->skins) known |= skin->GetAttachment(slot, att) != nullptr;
                        if (!known) Fail(kw, "'name' names '" + att + "', which no skin has for this slot");
                    }
                    // The two lists run in parallel: entry i of one belongs to entry i of the
                    // other, so they must grow together.
                    t->times.push_back(time);
                    t->names.push_back(att);
                    duration = std::max(duration, time);
                }
                timelines.push_back(t);
            }
        }
    }
    std::vector<EventKey> events;
    if (auto evs = j.find("events"); evs != j.end()) {
        if (!evs->is_array()) Fail(where, "'events' must be a list");
        for (size_t i = 0; i < evs->size(); ++i) {
            std::string ew = where + ": event " + std::to_string(i);
            const Json& e = (*evs)[i];
            CheckKeys(e, ew, {"time", "name", "int", "float", "string"});
            std::string evName = String(e, "name", ew, "", true);
            const EventData* d = data_->FindEvent(evName);
            if (!d) Fail(ew, "'name' names unknown event '" + evName + "'");
            EventKey k;
            k.time = Number(e, "time", ew, 0);
            if (k.time < 0) Fail(ew, "'time' is negative");
            // The position in the events list is stored rather than the pointer. The subtraction
            // holds because ReadEvents has finished and the list no longer changes.
            k.data = int(d - data_->events.data());
            // Each value left out of the key comes from the event's definition. Passing the
            // default integer through float loses nothing, as it was bounded to 1e7 when read.
            k.intValue = static_cast<int>(Number(e, "int", ew, float(d->intValue)));
            k.floatValue = Number(e, "float", ew, d->floatValue);
            k.stringValue = String(e, "string", ew, d->stringValue);
            duration = std::max(duration, k.time);
            events.push_back(k);
        }
        // Event keys, unlike timeline keys, may be written in any order. The stable sort keeps
        // file order among equal times: a at 1, b at 0.5, c at 1 becomes b, a, c.
        std::stable_sort(events.begin(), events.end(), [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    }
    // An authored duration can lengthen the animation past its last key but not cut it. With the
    // last key at 1.2, a duration of 2 gives 2, a duration of 1 is an error, and none gives 1.2.
    if (j.contains("duration")) {
        float d = Number(j, "duration", where, 0);
        if (d < duration) Fail(where, "'duration' is shorter than its last key");
        duration = d;
    }
    Animation anim(name, duration);
    anim.timelines = std::move(timelines);
    anim.events = std::move(events);
    data_->animations.push_back(std::move(anim));
}

std::shared_ptr<SkeletonData> Reader::Read(const Json& root) {
    data_ = std::make_shared<SkeletonData>();
    data_->name = label_;
    CheckKeys(root, "", {"skeleton", "bones", "slots", "ik", "skins", "events", "animations"});
    if (!root.contains("bones")) Fail("", "'bones' is missing");
    ReadBones(root["bones"]);
    // The presence test is needed, as indexing a const JSON object with a missing key is not
    // allowed. All sections but bones are optional.
    if (root.contains("slots")) ReadSlots(root["slots"]);
    if (root.contains("ik")) ReadIk(root["ik"]);
    // Without a skins section the attachment check in ReadSkins never runs, so the same rule is
    // applied here: any slot that names an attachment is an error.
    if (root.contains("skins")) ReadSkins(root["skins"]);
    else if (!data_->slots.empty())
        for (const auto& s : data_->slots)
            if (!s.attachment.empty()) Fail("slot " + Q(s.name), "'attachment' names '" + s.attachment + "', which no skin has");
    if (root.contains("events")) ReadEvents(root["events"]);
    if (root.contains("animations")) {
        const Json& anims = root["animations"];
        if (!anims.is_object()) Fail("", "'animations' must be an object");
        if (anims.size() > SkeletonJson::MaxAnimations) Fail("", "too many animations");
        for (const auto& [name, a] : anims.items()) ReadAnimation(name, a);
    }
    return data_;
}

// The parser recurses per level: refuse absurd nesting before it sees the text.
bool NestedTooDeep(std::string_view text, int limit) {
    // Counts open brackets outside strings and stops at the first that exceeds the limit: with a
    // limit of 2, "[[[" is refused at its third character. Whether brackets match is left to the
    // parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string early and brackets
            // in the rest of it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace

// Size and nesting are tested on the raw text, before the parser spends memory or stack on it.
std::shared_ptr<SkeletonData> SkeletonJson::Read(std::string_view json, const std::string& label,
                                                 const std::filesystem::path& folder, const TextureLoader& textures) {
    if (json.size() > MaxFileBytes) throw ContentException(label + ": file is larger than " + std::to_string(MaxFileBytes) + " bytes");
    if (NestedTooDeep(json, MaxNesting)) throw ContentException(label + ": nested deeper than " + std::to_string(MaxNesting) + " levels");
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        // Also numbers beyond double's range (1e400), which the parser refuses with out_of_range.
        throw ContentException(label + ": not valid JSON: " + e.what());
    }
    Reader reader(label, folder, textures);
    return reader.Read(root);
}

std::shared_ptr<SkeletonData> SkeletonJson::Load(const std::filesystem::path& file) {
    std::string label = SceneLoader::LabelFor(file);
    std::error_code ec;
    // The size is asked for before opening, so an oversized file is refused without being read
    // into memory. The error_code overload lets a missing file be reported as a ContentException
    // like other failures.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentException(label + ": cannot be read");
    if (size > MaxFileBytes) throw ContentException(label + ": file is larger than " + std::to_string(MaxFileBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A file that could not be opened has its fail flag set and ends here. An empty file passes,
    // and its empty text is then refused as invalid JSON.
    if (!in.good() && !in.eof()) throw ContentException(label + ": cannot be read");
    return Read(ss.str(), label, file.parent_path(), [](const std::filesystem::path& p) {
        return std::make_shared<gfx::Texture2D>(gfx::Png::Load(p));
    });
}

}  // namespace engine::skeleton
