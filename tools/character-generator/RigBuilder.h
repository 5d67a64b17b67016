#pragma once
// Builds one skeleton file and its part pictures: bones, slots, painted region
// attachments, skins, events and eased animations, written as
// <folder>/skeleton.json plus one PNG per part (see engine/skeleton/SkeletonJson.h).
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Painter.h"

namespace chargen {

using Json = nlohmann::ordered_json;

// Curves between keys: smooth in-out by default, and a few characterful ones.
namespace ease {
inline Json InOut() { return Json::array({0.45, 0.0, 0.55, 1.0}); }
inline Json Out() { return Json::array({0.2, 0.7, 0.4, 1.0}); }
inline Json In() { return Json::array({0.6, 0.0, 0.85, 0.35}); }
inline Json Back() { return Json::array({0.3, 1.55, 0.6, 1.0}); }  // overshoots, then settles
inline Json Linear() { return "linear"; }
inline Json Stepped() { return "stepped"; }
}  // namespace ease

struct Key {
    float time;
    float a;
    float b = 0;
    Json curve = ease::InOut();
};

class AnimationBuilder {
public:
    explicit AnimationBuilder(float duration) : duration_(duration) {}
    AnimationBuilder& Rotate(const std::string& bone, const std::vector<Key>& keys);
    AnimationBuilder& Translate(const std::string& bone, const std::vector<Key>& keys);
    AnimationBuilder& Scale(const std::string& bone, const std::vector<Key>& keys);
    AnimationBuilder& Attach(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys);
    AnimationBuilder& Tint(const std::string& slot, const std::vector<std::pair<float, Color>>& keys, Json curve = ease::InOut());
    AnimationBuilder& Event(float time, const std::string& name, const std::string& text = {});
    Json ToJson() const;

private:
    float duration_;
    Json bones_ = Json::object(), slots_ = Json::object(), events_ = Json::array();
};

class RigBuilder {
public:
    RigBuilder(std::string name, float pixelsPerUnit) : name_(std::move(name)), ppu_(pixelsPerUnit) {}

    RigBuilder& Bone(const std::string& name, const std::string& parent, float x, float y, float rotation = 0,
                     float length = 0, bool inheritRotation = true);
    RigBuilder& Slot(const std::string& name, const std::string& bone, const std::string& attachment);
    // A part painted by `paint` on a canvas of w x h units, centered on (x, y) of the slot's bone.
    RigBuilder& Region(const std::string& slot, const std::string& key, float w, float h,
                       const std::function<void(Painter&)>& paint, float x = 0, float y = 0, float rotation = 0,
                       const std::string& skin = "default");
    RigBuilder& Ik(const std::string& name, std::vector<std::string> bones, const std::string& target, bool bendPositive);
    RigBuilder& DeclareEvent(const std::string& name);
    AnimationBuilder& Animation(const std::string& name, float duration);

    const std::string& Name() const { return name_; }
    // Writes skeleton.json and the PNGs into `folder` (created).
    void Write(const std::filesystem::path& folder) const;

private:
    struct Picture {
        std::string file;
        engine::gfx::Texture2D texture;
    };
    std::string name_;
    float ppu_;
    Json bones_ = Json::array(), slots_ = Json::array(), ik_ = Json::array();
    Json skins_ = Json::object(), events_ = Json::object();
    std::vector<std::pair<std::string, AnimationBuilder>> animations_;
    std::vector<Picture> pictures_;
};

}  // namespace chargen
