/*
 * Checks the frame rate chosen for a target: 30 stays 30, 144 is cut to 60, and 0 or -1 gives 60.
 */
#include "apps/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, HoldsTheGamesTargetButNeverMoreThanSixty) {
    struct Case {
        int target;
        int rate;
    };
    const Case cases[] = {{-1, 60}, {0, 60}, {1, 1}, {30, 30}, {59, 59}, {60, 60}, {144, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::RateFor(c.target), c.rate) << c.target;
    }
}

} // namespace
