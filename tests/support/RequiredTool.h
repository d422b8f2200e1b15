#pragma once

// A case that needs a program tools/install-deps installs (7-Zip, DOSBox, Wine, Xvfb,
// openbox...) or one the build makes. Without it the case skips, so that a part of the tests
// runs on a machine that lacks it; but CTest counts a suite with skipped cases as passed, so
// tools/run-tests sets KELVORUNDA_REQUIRE_TOOLS=1 and there the same case fails instead.
// Written like GTEST_SKIP():
//     SKIP_WITHOUT_TOOL(!dosbox.isEmpty()) << "no dosbox on the search path";
#include <QtGlobal>
#include <gtest/gtest.h>

inline bool ToolsAreRequired()
{
    return qEnvironmentVariableIntValue("KELVORUNDA_REQUIRE_TOOLS") == 1;
}

#define SKIP_WITHOUT_TOOL(found)                                                                                            \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                                           \
    if (found)                                                                                                              \
        ;                                                                                                                   \
    else                                                                                                                    \
        return GTEST_MESSAGE_(ToolsAreRequired() ? "A tool the tests need is missing (KELVORUNDA_REQUIRE_TOOLS=1)"          \
                                                 : "Skipped",                                                               \
                              ToolsAreRequired() ? ::testing::TestPartResult::kFatalFailure                                 \
                                                 : ::testing::TestPartResult::kSkip)
