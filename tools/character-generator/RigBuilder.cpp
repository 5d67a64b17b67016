/*
 * Collects a rig as JSON fragments and writes them out together with its pictures. RigBuilder's
 * methods append bones, slots and constraints in call order, while Region also paints its picture
 * at once and keeps the texture in memory. Animation hands out an AnimationBuilder, whose methods
 * store one timeline per bone or slot. Write then joins all of it into skeleton.json and saves the
 * textures beside it. Names are not checked against each other here.
 */
#include "RigBuilder.h"

#include <cmath>
#include <fstream>

#include "engine/gfx/Png.h"

namespace chargen {

namespace {
// Snaps to four decimals, so a computed 0.70000005 and a literal 0.7 are written as the same
// number.
float Round(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// Clamping keeps each channel at two hex digits: 0.5 gives 127.5, rounded to 128 and printed as
// 80, while 1.3 gives FF. Alpha comes last.
std::string HexColor(Color c) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

Json Keys(const std::vector<Key>& keys, const char* a, const char* b) {
    Json out = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        Json k = {{"time", Round(keys[i].time)}, {a, Round(keys[i].a)}};
        if (b) k[b] = Round(keys[i].b);
        // A curve shapes the stretch from its own key to the next, so the last key gets none.
        // Linear stretches are written without a curve as well.
        if (i + 1 < keys.size() && keys[i].curve != ease::Linear()) k["curve"] = keys[i].curve;
        out.push_back(k);
    }
    return out;
}
}  // namespace

// Assigns the whole timeline, so a second Rotate for the same bone replaces the first one's keys.
// The other bone and slot tracks work alike.
AnimationBuilder& AnimationBuilder::Rotate(const std::string& bone, const std::vector<Key>& keys) {
    bones_[bone]["rotate"] = Keys(keys, "angle", nullptr);
    return *this;
}

AnimationBuilder& AnimationBuilder::Translate(const std::string& bone, const std::vector<Key>& keys) {
    bones_[bone]["translate"] = Keys(keys, "x", "y");
    return *this;
}

AnimationBuilder& AnimationBuilder::Scale(const std::string& bone, const std::vector<Key>& keys) {
    bones_[bone]["scale"] = Keys(keys, "x", "y");
    return *this;
}

AnimationBuilder& AnimationBuilder::Attach(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys) {
    Json out = Json::array();
    for (const auto& [t, name] : keys) out.push_back({{"time", Round(t)}, {"name", name.empty() ? Json(nullptr) : Json(name)}});
    slots_[slot]["attachment"] = out;
    return *this;
}

AnimationBuilder& AnimationBuilder::Tint(const std::string& slot, const std::vector<std::pair<float, Color>>& keys, Json curve) {
    Json out = Json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        Json k = {{"time", Round(keys[i].first)}, {"color", HexColor(keys[i].second)}};
        // One curve serves all stretches here, and unlike in Keys a linear one is written out.
        if (i + 1 < keys.size()) k["curve"] = curve;
        out.push_back(k);
    }
    slots_[slot]["color"] = out;
    return *this;
}

AnimationBuilder& AnimationBuilder::Event(float time, const std::string& name, const std::string& text) {
    Json e = {{"time", Round(time)}, {"name", name}};
    if (!text.empty()) e["string"] = text;
    events_.push_back(e);
    return *this;
}

Json AnimationBuilder::ToJson() const {
    Json j = {{"duration", Round(duration_)}};
    if (!bones_.empty()) j["bones"] = bones_;
    if (!slots_.empty()) j["slots"] = slots_;
    if (!events_.empty()) j["events"] = events_;
    return j;
}

RigBuilder& RigBuilder::Bone(const std::string& name, const std::string& parent, float x, float y, float rotation,
                             float length, bool inheritRotation) {
    // Values equal to their defaults are left out of the file, and a bone without a parent gets no
    // parent entry.
    Json b = {{"name", name}};
    if (!parent.empty()) b["parent"] = parent;
    if (length != 0) b["length"] = Round(length);
    if (x != 0) b["x"] = Round(x);
    if (y != 0) b["y"] = Round(y);
    if (rotation != 0) b["rotation"] = Round(rotation);
    if (!inheritRotation) b["inheritRotation"] = false;
    bones_.push_back(b);
    return *this;
}

RigBuilder& RigBuilder::Slot(const std::string& name, const std::string& bone, const std::string& attachment) {
    Json s = {{"name", name}, {"bone", bone}};
    if (!attachment.empty()) s["attachment"] = attachment;
    slots_.push_back(s);
    return *this;
}

RigBuilder& RigBuilder::Region(const std::string& slot, const std::string& key, float w, float h,
                               const std::function<void(Painter&)>& paint, float x, float y, float rotation,
                               const std::string& skin) {
    Painter painter(w, h, ppu_);
    paint(painter);
    // The slot is not part of the file name: key "dots" gives dots.png in the default skin and
    // party_dots.png in a skin "party". Slots of one skin therefore need different keys, or their
    // pictures share a file.
    std::string file = (skin == "default" ? "" : skin + "_") + key + ".png";
    pictures_.push_back({file, painter.Texture()});
    Json a = {{"path", file}, {"width", Round(w)}, {"height", Round(h)}};
    if (x != 0) a["x"] = Round(x);
    if (y != 0) a["y"] = Round(y);
    if (rotation != 0) a["rotation"] = Round(rotation);
    skins_[skin][slot][key] = a;
    return *this;
}

RigBuilder& RigBuilder::Ik(const std::string& name, std::vector<std::string> bones, const std::string& target, bool bendPositive) {
    ik_.push_back({{"name", name}, {"bones", bones}, {"target", target}, {"bendPositive", bendPositive}});
    return *this;
}

RigBuilder& RigBuilder::DeclareEvent(const std::string& name) {
    events_[name] = Json::object();
    return *this;
}

// The returned reference is good only until the next Animation call, since growing the vector may
// move its elements.
AnimationBuilder& RigBuilder::Animation(const std::string& name, float duration) {
    animations_.emplace_back(name, AnimationBuilder(duration));
    return animations_.back().second;
}

void RigBuilder::Write(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    Json root = {{"skeleton", {{"name", name_}, {"_generator", "tools/character-generator"}}}, {"bones", bones_}, {"slots", slots_}};
    if (!ik_.empty()) root["ik"] = ik_;
    root["skins"] = skins_;
    if (!events_.empty()) root["events"] = events_;
    Json anims = Json::object();
    for (const auto& [name, a] : animations_) anims[name] = a.ToJson();
    root["animations"] = anims;
    // The temporary stream closes at the end of this statement, so a caller can load the file as
    // soon as Write returns.
    std::ofstream(folder / "skeleton.json") << root.dump(1) << "\n";
    for (const auto& p : pictures_) engine::gfx::Png::Save(folder / p.file, p.texture, {9, true});
}

}  // namespace chargen
