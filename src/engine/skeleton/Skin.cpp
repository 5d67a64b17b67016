/*
 * Keeps attachments in a map ordered by slot index and then key; lookup, merging and removal all
 * work directly on that map.
 */
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

void Skin::SetAttachment(int slotIndex, const std::string& key, std::shared_ptr<const RegionAttachment> attachment) {
    // Replaces an existing entry. A null attachment is stored too: it counts in Count(), yet
    // GetAttachment returns null for it just as for a missing key.
    attachments_[{slotIndex, key}] = std::move(attachment);
}

std::shared_ptr<const RegionAttachment> Skin::GetAttachment(int slotIndex, const std::string& key) const {
    auto it = attachments_.find({slotIndex, key});
    return it == attachments_.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, const std::string& key) { attachments_.erase({slotIndex, key}); }

void Skin::AddSkin(const Skin& other) {
    for (const auto& [k, a] : other.attachments_) attachments_[k] = a;
}

int Skin::RemoveAttachmentsNamed(const std::string& attachmentName) {
    // Entries holding a null attachment have no name to compare and stay.
    return static_cast<int>(std::erase_if(attachments_, [&](const auto& e) { return e.second && e.second->name == attachmentName; }));
}

std::vector<Skin::Entry> Skin::Entries() const {
    std::vector<Entry> out;
    out.reserve(attachments_.size());
    for (const auto& [k, a] : attachments_) out.push_back({k.first, k.second, a});
    return out;
}

}  // namespace engine::skeleton
