#pragma once
// Mix (cross-fade) durations between animations of one skeleton: a default,
// and durations for particular (from, to) pairs.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    const std::shared_ptr<const SkeletonData>& SkeletonDataPtr() const { return data_; }

    float defaultMix = 0;
    void SetMix(const std::string& from, const std::string& to, float duration) { mixes_[{from, to}] = duration; }
    float GetMix(const std::string& from, const std::string& to) const {
        auto it = mixes_.find({from, to});
        return it == mixes_.end() ? defaultMix : it->second;
    }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

}  // namespace engine::skeleton
