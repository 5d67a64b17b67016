/*
 * Finds parts of the skeleton description by exact, case-sensitive name. Every lookup is a linear
 * scan that stops at the first match, so a later duplicate is not reached; a miss gives null, or
 * -1 from the index lookups.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

const BoneData* SkeletonData::FindBone(const std::string& boneName) const {
    int i = FindBoneIndex(boneName);
    // The stored index is used as a position, so a bone's index must equal its place in the
    // vector.
    return i < 0 ? nullptr : &bones[size_t(i)];
}

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (const auto& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return s;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a.Name() == animationName) return &a;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    for (const auto& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}

}  // namespace engine::skeleton
