/*
 * Hands out labels one by one and takes them back all together. all_ owns them for the pool's
 * lifetime, so the raw pointers in the other two lists stay valid while it grows.
 */
#include "game/coloring/play/LabelPool.h"

namespace game::coloring {

Label& LabelPool::Extract() {
    Label* label = nullptr;
    if (!poolLabels_.empty()) {
        label = poolLabels_.back();
        poolLabels_.pop_back();
    } else {
        all_.push_back(std::make_unique<Label>(updateDuration_));
        label = all_.back().get();
    }
    usedLabels_.push_back(label);
    return *label;
}

void LabelPool::Reset() {
    for (Label* label : usedLabels_) {
        label->Hide();
        poolLabels_.push_back(label);
    }
    usedLabels_.clear();
}

}  // namespace game::coloring
