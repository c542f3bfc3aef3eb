#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/clsStartupPhases.h"

namespace {

size_t StartupStepAt(const std::vector<std::pair<std::string, double>>& list, const std::string& name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == name)
            return i;
    return list.size();
}

} // namespace

// Steps are listed in the order taken, in milliseconds since the process
// started; a step taken again keeps its first time.
TEST(StartupPhases, StepsKeepTheirFirstTimeInOrderFromTheProcessStart)
{
    StartupPhases_cls::Mark("test_step_a");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    StartupPhases_cls::Mark("test_step_b");
    const auto first = StartupPhases_cls::List();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    StartupPhases_cls::Mark("test_step_a");
    const auto again = StartupPhases_cls::List();

    const size_t a = StartupStepAt(again, "test_step_a"), b = StartupStepAt(again, "test_step_b");
    ASSERT_LT(a, again.size());
    ASSERT_LT(b, again.size());
    EXPECT_EQ(a + 1, b);
    EXPECT_EQ(again.size(), first.size());
    EXPECT_DOUBLE_EQ(again[a].second, first[a].second);
    EXPECT_GE(again[b].second - again[a].second, 4.0);
    // The process started before this test ran.
    EXPECT_GT(again[a].second, 0.0);
    for (size_t i = 1; i < again.size(); ++i)
        EXPECT_LE(again[i - 1].second, again[i].second);
}
