#pragma once
// A set of attachments filed by (slot index, key). Skins can be built at run
// time: start from an empty one, add other skins, drop attachments by name.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void SetAttachment(int slotIndex, const std::string& key, std::shared_ptr<const RegionAttachment> attachment);
    // Null when the skin has nothing under that slot and key.
    std::shared_ptr<const RegionAttachment> GetAttachment(int slotIndex, const std::string& key) const;
    void RemoveAttachment(int slotIndex, const std::string& key);
    // Copies every entry of `other` into this skin (entries of `other` win).
    void AddSkin(const Skin& other);
    // Removes every entry whose attachment's own name is `attachmentName`; returns how many.
    int RemoveAttachmentsNamed(const std::string& attachmentName);

    struct Entry {
        int slotIndex;
        std::string key;
        std::shared_ptr<const RegionAttachment> attachment;
    };
    std::vector<Entry> Entries() const;
    size_t Count() const { return attachments_.size(); }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<const RegionAttachment>> attachments_;
};

}  // namespace engine::skeleton
