#pragma once
// The labels of the label layer, made on demand and reused by every page.
#include <memory>
#include <vector>

#include "game/coloring/play/Label.h"

namespace game::coloring {

class LabelPool {
public:
    explicit LabelPool(float updateDuration) : updateDuration_(updateDuration) {
        poolLabels_.reserve(32);
        usedLabels_.reserve(32);
    }

    // A label for use: the last free one, or a new one.
    Label& Extract();
    // Hides every used label and makes it free again.
    void Reset();

    const std::vector<Label*>& ActiveLabels() const { return usedLabels_; }
    int Size() const { return int(all_.size()); }

private:
    float updateDuration_;
    std::vector<std::unique_ptr<Label>> all_;
    std::vector<Label*> poolLabels_;
    std::vector<Label*> usedLabels_;
};

}  // namespace game::coloring
