/*
 * Tests the two halves of the retry helper: deciding from an exception's type or text whether a
 * failure is transient, and retryTransient, which reruns a coroutine action after transient
 * failures. As shown here, there are at most three attempts, with waits of 600 and then 1200 ms
 * between them, and the last failure is rethrown. A non-transient failure is rethrown after the
 * first attempt, and an optional per-attempt limit turns a hang into a TimeoutError that is
 * retried in the same way. The RetryTest fixture installs a ManualClock, so waits are recorded and
 * the clock advanced instead of sleeping.
 */
#include "shared_lib/utils/TransientRetry.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Deferred.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "tests/support/Async.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using backend::BackendError;
using backend::NetworkError;
using backend::RestError;
using backend::TimeoutError;
using backend::testkit::ManualClock;

// Text matching ignores case ("bAD GaTeWaY", "FETCH"), a bare 500 status without the listed words
// is not transient, and neither are constraint or security-policy failures such as 23505 and
// 42501.
TEST(TransientRetryTest, ClassifiesFailures)
{
    const struct {
        const char *text;
        bool transient;
    } cases[] = {
        {"HTTP 503 Service Unavailable", true},
        {"status 500 without any of the words", false},
        {"502 bAD GaTeWaY", true},
        {"504 upstream timeout", true},
        {"500 internal server error", true},
        {"Failed to FETCH", true},
        {"SocketException: Connection refused", true},
        {"Connection reset by peer", true},
        {"request timed out", true},
        {"OS Error: no route", true},
        {"AuthRetryableFetchException", true},
        {"duplicate key value violates unique constraint (code 23505)", false},
        {"new row violates row-level security policy (code 42501)", false},
        {"gateway unavailable without a status", false},
        {"", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isTransientNetworkErrorText(QString::fromUtf8(c.text)), c.transient) << c.text;
        // The same verdict is expected whether the text is given directly or arrives as a
        // std::runtime_error's message.
        EXPECT_EQ(isTransientNetworkError(std::runtime_error(c.text)), c.transient) << c.text;
    }
    // By type, whatever the text says.
    EXPECT_TRUE(isTransientNetworkError(TimeoutError(std::chrono::milliseconds(5))));
    EXPECT_TRUE(isTransientNetworkError(NetworkError(QStringLiteral("odd failure"))));
    // A RestError is not transient just for being one: a 404 Not Found is not, while a 503 Service
    // Unavailable is.
    EXPECT_FALSE(isTransientNetworkError(RestError(QStringLiteral("Not Found"), 404)));
    EXPECT_TRUE(
        isTransientNetworkError(RestError(QStringLiteral("HTTP 503 Service Unavailable"), 503)));
    // A null exception_ptr holds no failure, so it is not transient.
    EXPECT_FALSE(isTransientNetworkError(std::exception_ptr()));
}

class RetryTest : public ::testing::Test {
protected:
    // The clock is process-wide, so it is removed in TearDown; otherwise it would keep pointing at
    // this fixture's destroyed member.
    void SetUp() override { backend::Clock::setInstance(&clock); }
    void TearDown() override { backend::Clock::setInstance(nullptr); }
    ManualClock clock;
};

TEST_F(RetryTest, TwoTransientFailuresThenSuccessWaitsSixHundredThenTwelveHundred)
{
    int calls = 0;
    const QDateTime start = clock.now();
    const int result = test::await(retryTransient<int>([&]() -> QCoro::Task<int> {
        ++calls;
        if (calls < 3)
            throw NetworkError(QStringLiteral("Connection reset by peer"));
        co_return 42;
    }));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(clock.waits(), (QList<qint64>{600, 1200}));
    // Simulated time moves by exactly the two waits, 600 + 1200 = 1800 ms, with no real waiting.
    EXPECT_EQ(start.msecsTo(clock.now()), 1800);
}

TEST_F(RetryTest, ThreeTransientFailuresPassOnTheThird)
{
    int calls = 0;
    try {
        test::await(retryTransient<void>([&]() -> QCoro::Task<void> {
            ++calls;
            throw NetworkError(QStringLiteral("failure %1").arg(calls));
            co_return;
        }));
        FAIL() << "no failure";
    } catch (const NetworkError &e) {
        // Each attempt throws a different message, so "failure 3" proves the third attempt's error
        // is the one rethrown.
        EXPECT_EQ(e.message(), QStringLiteral("failure 3"));
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(clock.waits(), (QList<qint64>{600, 1200}));
}

TEST_F(RetryTest, NonTransientFailurePassesAtOnce)
{
    int calls = 0;
    EXPECT_THROW(test::await(retryTransient<int>([&]() -> QCoro::Task<int> {
                     ++calls;
                     throw RestError(QStringLiteral("duplicate key"), 409, QStringLiteral("23505"));
                     co_return 0;
                 })),
                 RestError);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(clock.waits().isEmpty());
}

TEST_F(RetryTest, AttemptTimeLimitRetriesAHangingAction)
{
    int calls = 0;
    // Nothing ever settles this Deferred, so each attempt can end only through its time limit.
    backend::Deferred<int> never; // settled by nobody
    const QDateTime start = clock.now();
    EXPECT_THROW(test::await(retryTransient<int>(
                     [&]() {
                         ++calls;
                         return never.wait();
                     },
                     std::chrono::milliseconds(12000))),
                 TimeoutError);
    EXPECT_EQ(calls, 3);
    // Three time limits and two waits between them.
    EXPECT_EQ(clock.waits(), (QList<qint64>{12000, 600, 12000, 1200, 12000}));
    EXPECT_EQ(start.msecsTo(clock.now()), 3 * 12000 + 1800);
}

TEST_F(RetryTest, AttemptThatAnswersInTimeIsNotLimited)
{
    // The action answers at once, well inside its 1000 ms limit, so its value comes back without a
    // timeout or a retry.
    const int result = test::await(retryTransient<int>([]() -> QCoro::Task<int> { co_return 7; },
                                                       std::chrono::milliseconds(1000)));
    EXPECT_EQ(result, 7);
}
