#pragma once
// A pixel comparison that says where two pictures part.
#include <gtest/gtest.h>

#include "engine/gfx/Texture.h"

namespace testing_support {

// How many pixels differ, and the first one.
inline ::testing::AssertionResult SamePixels(const engine::gfx::Texture& a, const engine::gfx::Texture& b) {
    int differ = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x] && differ++ == 0) fx = x, fy = y;
    if (!differ) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << fx << ", " << fy << ")";
}

}  // namespace testing_support
