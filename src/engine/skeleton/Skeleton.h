#pragma once
// A live skeleton: bones, slots and IK constraints posed from shared
// SkeletonData. Its world transforms are in skeleton space: the root bone sits
// at (X, Y), mirrored by the signs of ScaleX / ScaleY (flip). The component that
// shows it maps skeleton space to the scene through its own transform.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/IkConstraint.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    const std::vector<std::unique_ptr<Bone>>& Bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& Slots() const { return slots_; }
    const std::vector<std::unique_ptr<IkConstraint>>& IkConstraints() const { return ik_; }
    Bone* RootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }
    // Null when absent.
    Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name) const;
    IkConstraint* FindIkConstraint(const std::string& name) const;

    // Slots in the order they draw (back to front); starts as the setup order.
    std::vector<Slot*> drawOrder;

    // --- placement ---------------------------------------------------------------
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;  // negative mirrors
    bool FlipX() const { return scaleX < 0; }
    void SetFlipX(bool flip) { scaleX = (flip ? -1.0f : 1.0f) * std::abs(scaleX); }
    bool FlipY() const { return scaleY < 0; }
    void SetFlipY(bool flip) { scaleY = (flip ? -1.0f : 1.0f) * std::abs(scaleY); }
    Color color = Color::White();

    // The skeleton's own clock (seconds it has been advanced by Update).
    float Time() const { return time_; }
    void Update(float delta) { time_ += delta; }

    // --- skins and attachments ------------------------------------------------
    const std::shared_ptr<Skin>& GetSkin() const { return skin_; }
    // Sets the skin; slots keep their attachment keys, now looked up in the new
    // skin (then the default skin). Null: the default skin only.
    void SetSkin(std::shared_ptr<Skin> skin);
    // Fails with a ContentException when the data has no skin of that name.
    void SetSkin(const std::string& skinName);
    // The skin's attachment for (slot, key), else the default skin's; null when neither has one.
    std::shared_ptr<const RegionAttachment> GetAttachment(int slotIndex, const std::string& key) const;
    // Sets a slot's attachment by key (empty: none). Fails with a ContentException
    // when the slot is unknown or no skin has that key for it.
    void SetAttachment(const std::string& slotName, const std::string& key);
    void SetSlotAttachment(Slot& slot, const std::string& key);  // unknown keys show nothing

    // --- pose ----------------------------------------------------------------------
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();  // colors, setup attachments and draw order
    // Every bone's world transform, parents first, then the IK constraints.
    void UpdateWorldTransform();
    // World transforms of `bone` and its ancestors only (from the root down),
    // for code that needs one bone's placement before the full pass.
    void UpdateWorldTransformTo(Bone& bone);

    // The next apply's identifier (see ApplyOptions::stamp).
    int NextApplyStamp() { return ++applyStamp_; }
    int CurrentApplyStamp() const { return applyStamp_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::unique_ptr<IkConstraint>> ik_;
    std::shared_ptr<Skin> skin_;
    float time_ = 0;
    int applyStamp_ = 0;
};

}  // namespace engine::skeleton
