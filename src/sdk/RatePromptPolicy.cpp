/*
 * Counts each request and works out from that count and two settings whether the prompt is due.
 */
#include "sdk/RatePromptPolicy.h"

namespace sdk {

void RatePromptPolicy::Configure(int firstAt, int every) {
    firstAt_ = firstAt;
    every_ = every;
}

bool RatePromptPolicy::ShouldShow() {
    ++requests_;
    if (firstAt_ <= 0 || requests_ < firstAt_) return false;
    if (requests_ == firstAt_) return true;
    // With firstAt 2 and every 3, requests 2, 5 and 8 answer true.
    return every_ > 0 && (requests_ - firstAt_) % every_ == 0;
}

}  // namespace sdk
