#pragma once
// Runs a check once per vector instruction set the kernels are compiled for
// and this processor has (the dispatch picks each in turn), so the narrower
// sets' paths, which other machines take, are tested here too.
#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace test_support {

template <typename Fn>
void ForEachSimdTarget(const Fn& check) {
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        check();
        hwy::SetSupportedTargetsForTest(0);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace test_support
