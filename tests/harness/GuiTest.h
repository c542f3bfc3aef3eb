// Base fixture for tests that use windows: pumps the running event loop.
#pragma once

#include <functional>

#include <gtest/gtest.h>

// Processes pending events and idle handlers for about the given time.
void PumpEvents(int milliseconds = 50);
// Pumps until the predicate holds or the time is up; returns the predicate.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);
// Destroys every top-level window that is left and pumps until it is gone.
void CloseAllTopLevelWindows();

class GuiTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAllTopLevelWindows(); }
};
