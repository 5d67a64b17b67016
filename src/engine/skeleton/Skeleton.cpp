/*
 * Builds live bones, slots and constraints from the shared data and turns local poses into world
 * transforms. Each of them is held by its own unique_ptr, so the raw pointers in the draw order,
 * child lists and constraints stay valid for the skeleton's life. A slot keeps both its attachment
 * key and the attachment found for it, and a change of skin looks the keys up again. Local poses
 * are set first; UpdateWorldTransform then computes the bones and runs the constraints over them
 * in data order.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& bd : data_->bones) {
        // The parent must already be in bones_, which holds because the data lists parents before
        // their children.
        Bone* parent = bd.parent >= 0 ? bones_[size_t(bd.parent)].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(bd, *this, parent));
        if (parent) parent->children_.push_back(bones_.back().get());
    }
    for (const auto& sd : data_->slots) slots_.push_back(std::make_unique<Slot>(sd, *bones_[size_t(sd.bone)]));
    for (const auto& ik : data_->ikConstraints) ik_.push_back(std::make_unique<IkConstraint>(ik, *this));
    skin_ = data_->DefaultSkin();
    // Comes after the skin is chosen, because the setup attachments are looked up through skin_.
    SetToSetupPose();
}

Bone* Skeleton::FindBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
    for (const auto& s : slots_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

IkConstraint* Skeleton::FindIkConstraint(const std::string& name) const {
    for (const auto& c : ik_)
        if (c->Data().name == name) return c.get();
    return nullptr;
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    skin_ = skin ? std::move(skin) : data_->DefaultSkin();
    // Each slot's own key is passed back in, so the key stays and just the attachment it leads to
    // is replaced.
    for (auto& slot : slots_) SetSlotAttachment(*slot, slot->attachmentName_);
}

void Skeleton::SetSkin(const std::string& skinName) {
    auto skin = data_->FindSkin(skinName);
    if (!skin) throw ContentException(data_->name + ": no skin '" + skinName + "'");
    SetSkin(std::move(skin));
}

std::shared_ptr<const RegionAttachment> Skeleton::GetAttachment(int slotIndex, const std::string& key) const {
    if (key.empty()) return nullptr;
    if (skin_)
        if (auto a = skin_->GetAttachment(slotIndex, key)) return a;
    auto def = data_->DefaultSkin();
    // Skips a second search of the same skin when the default one is already in use.
    if (def && def != skin_) return def->GetAttachment(slotIndex, key);
    return nullptr;
}

void Skeleton::SetAttachment(const std::string& slotName, const std::string& key) {
    Slot* slot = FindSlot(slotName);
    if (!slot) throw ContentException(data_->name + ": no slot '" + slotName + "'");
    // Checked before anything is written, so a failed call leaves the slot as it was.
    if (!key.empty() && !GetAttachment(slot->Data().index, key))
        throw ContentException(data_->name + ": slot '" + slotName + "' has no attachment '" + key + "'");
    SetSlotAttachment(*slot, key);
}

void Skeleton::SetSlotAttachment(Slot& slot, const std::string& key) {
    // The key is stored even when no skin has it, so the picture can appear once a skin that does
    // is set.
    slot.attachmentName_ = key;
    slot.attachment_ = GetAttachment(slot.Data().index, key);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
    for (auto& c : ik_) {
        c->mix = c->Data().mix;
        c->bendPositive = c->Data().bendPositive;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder.clear();
    for (auto& s : slots_) {
        drawOrder.push_back(s.get());
        s->color = s->Data().color;
        SetSlotAttachment(*s, s->Data().attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    for (auto& b : bones_) b->UpdateWorldTransform();
    for (auto& c : ik_) {
        c->Apply();
        // Everything below the first constrained bone follows its new pose.
        int first = c->Bones().front()->Data().index;
        // Descendants have higher indices than their ancestors, so one forward pass refreshes them
        // in a valid order. Constrained bones are left out because Apply has already placed them:
        // for a chain of bones 2 and 3 out of 6, bones 4 and 5 are refreshed.
        for (size_t i = size_t(first) + 1; i < bones_.size(); ++i) {
            Bone& b = *bones_[i];
            bool constrained = false;
            for (Bone* cb : c->Bones()) constrained |= cb == &b;
            if (!constrained) b.UpdateAppliedTransform();
        }
    }
}

void Skeleton::UpdateWorldTransformTo(Bone& bone) {
    std::vector<Bone*> chain;
    // Collected from the bone up to the root and then walked backwards, because each bone's world
    // transform builds on its parent's.
    for (Bone* b = &bone; b; b = b->Parent()) chain.push_back(b);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->UpdateWorldTransform();
}

}  // namespace engine::skeleton
