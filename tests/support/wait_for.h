#pragma once

// Waiting in a window test: the event loop runs until a condition holds, and
// a condition that never holds fails the GoogleTest test. (QTest's QTRY_
// macros report to QTest's own log, which a GoogleTest run never reads: a
// timeout there returned from the test and let it pass.) Like ASSERT_*, a
// failed wait returns from the function it is written in.

#include <QTest>
#include <gtest/gtest.h>

namespace tolvane::testing {

// QTest's own default: long enough for a loaded machine, never reached when
// the condition comes true.
inline constexpr int kWaitMs = 5000;

} // namespace tolvane::testing

#define WAIT_FOR_WITH_TIMEOUT(condition, timeoutMs)                                                \
    ASSERT_TRUE(                                                                                   \
        QTest::qWaitFor([&]() -> bool { return static_cast<bool>(condition); }, (timeoutMs)))      \
        << "still false after " << (timeoutMs) << " ms: " #condition

#define WAIT_FOR(condition) WAIT_FOR_WITH_TIMEOUT(condition, ::tolvane::testing::kWaitMs)

#define WAIT_FOR_EQ_WITH_TIMEOUT(actual, expected, timeoutMs)                                      \
    do {                                                                                           \
        if (!QTest::qWaitFor([&]() -> bool { return (actual) == (expected); }, (timeoutMs))) {     \
            ASSERT_EQ(actual, expected) << "after waiting " << (timeoutMs) << " ms";               \
        }                                                                                          \
    } while (false)

#define WAIT_FOR_EQ(actual, expected)                                                              \
    WAIT_FOR_EQ_WITH_TIMEOUT(actual, expected, ::tolvane::testing::kWaitMs)
