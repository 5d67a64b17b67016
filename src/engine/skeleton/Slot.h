#pragma once
// A slot of a live skeleton: where an attachment is drawn, on a bone, tinted
// by a color. Slots draw in the skeleton's draw order.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Bone;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}

    const SlotData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone& GetBone() const { return *bone_; }

    Color color = Color::White();
    int colorStamp = -1;

    // The key the attachment was looked up by (empty: none) and what it found.
    const std::string& AttachmentName() const { return attachmentName_; }
    const std::shared_ptr<const RegionAttachment>& Attachment() const { return attachment_; }

private:
    friend class Skeleton;
    const SlotData* data_;
    Bone* bone_;
    std::string attachmentName_;
    std::shared_ptr<const RegionAttachment> attachment_;
};

}  // namespace engine::skeleton
