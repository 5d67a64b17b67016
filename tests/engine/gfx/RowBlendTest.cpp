#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/gfx/RowBlend.h"
#include "support/OverRow.h"
#include "support/SimdTargets.h"

using engine::gfx::BlendOver;
using engine::gfx::BlendRowOver;
using engine::gfx::Color32;
using testing_support::OverRow;

namespace {

// Over an opaque target the vector "over" is exact for every source value,
// target value and alpha: each row holds every pair of channel values.
TEST(RowBlend, OverOpaqueIsExactForEveryChannelAndAlpha) {
    test_support::ForEachSimdTarget([&] {
        std::vector<Color32> src(65536), row(65536), expected(65536);
        for (int a = 0; a < 256; ++a) {
            for (size_t i = 0; i < src.size(); ++i) {
                const auto s = uint8_t(i & 0xFF), d = uint8_t(i >> 8);
                src[i] = {s, d, uint8_t(255 - s), uint8_t(a)};
                row[i] = {d, s, uint8_t(255 - d), 255};
                expected[i] = BlendOver(src[i], row[i]);
            }
            BlendRowOver(src.data(), row.data(), row.size());
            for (size_t i = 0; i < row.size(); ++i) ASSERT_EQ(row[i], expected[i]) << "alpha " << a << ", pixel " << i;
        }
    });
}

// The vector path must give the same bits as before for every pixel, whatever
// mix of transparent, opaque and partial pixels shares a vector, over opaque
// and transparent targets, at any row length.
TEST(RowBlend, OverMatchesBlendOverBitForBit) {
    test_support::ForEachSimdTarget([&] {
        std::mt19937 rng(7);
        auto byte = [&] { return uint8_t(rng() & 0xFF); };
        auto alpha = [&](int kind) -> uint8_t {
            switch (kind % 4) {
                case 0:
                    return 0;
                case 1:
                    return 255;
                default:
                    return byte();
            }
        };
        for (int kind = 0; kind < 16; ++kind)
            for (size_t n : {size_t(1), size_t(3), size_t(7), size_t(16), size_t(33), size_t(257)}) {
                std::vector<Color32> src(n), row(n);
                for (size_t i = 0; i < n; ++i) {
                    // Runs of one kind, as layers have them, with strays of others.
                    const int k = (rng() % 8 == 0) ? int(rng() % 4) : kind;
                    src[i] = {byte(), byte(), byte(), alpha(k)};
                    row[i] = {byte(), byte(), byte(), kind >= 8 ? uint8_t(255) : alpha(int(rng() % 4))};
                }
                std::vector<Color32> expected = row;
                OverRow(src, expected.data());
                // The same after a fill, done apart and in one pass.
                const Color32 fill = row[0];
                std::vector<Color32> filled(n, fill), expectedFilled(n, fill);
                OverRow(src, expectedFilled.data());
                BlendRowOver(src.data(), row.data(), n);
                engine::gfx::FillAndBlendRowOver(fill, src.data(), filled.data(), n);
                for (size_t i = 0; i < n; ++i) {
                    ASSERT_EQ(row[i], expected[i]) << "kind " << kind << " length " << n << " pixel " << i;
                    ASSERT_EQ(filled[i], expectedFilled[i])
                        << "filled, kind " << kind << " length " << n << " pixel " << i;
                }
            }
        // Every source alpha and channel pair over an opaque target.
        std::vector<Color32> src, row;
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; v += 5) {
                src.push_back({uint8_t(v), uint8_t(255 - v), uint8_t(a), uint8_t(a)});
                row.push_back({uint8_t(255 - v), uint8_t(v), uint8_t(v / 2), 255});
            }
        std::vector<Color32> expected = row;
        OverRow(src, expected.data());
        BlendRowOver(src.data(), row.data(), src.size());
        EXPECT_EQ(row, expected);
    });
}

}  // namespace
