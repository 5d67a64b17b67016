#pragma once
// The shared, read-only description of a skeleton, as loaded from its JSON file
// (see SkeletonJson.h): bones in setup pose, slots in setup draw order, skins,
// animations, events and IK constraints. Many Skeleton instances share one.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone; parents always come first
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    bool inheritRotation = true;
    bool inheritScale = true;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // the setup attachment's key; empty for none
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct IkConstraintData {
    std::string name;
    std::vector<int> bones;  // one bone, or a parent and its child
    int target = 0;
    bool bendPositive = true;
    float mix = 1;
};

class SkeletonData {
public:
    std::string name;  // label of the file it came from, for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;  // "default" first when present
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::vector<IkConstraintData> ikConstraints;

    const BoneData* FindBone(const std::string& boneName) const;
    int FindBoneIndex(const std::string& boneName) const;
    int FindSlotIndex(const std::string& slotName) const;
    std::shared_ptr<Skin> FindSkin(const std::string& skinName) const;
    std::shared_ptr<Skin> DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(const std::string& animationName) const;
    const EventData* FindEvent(const std::string& eventName) const;
};

}  // namespace engine::skeleton
