#include "platform/backend_client/common/Deferred.h"
#include "platform/backend_client/common/Outcome.h"
#include "tests/support/Async.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace brisq;
using namespace brisq::backend;

namespace {

QCoro::Task<int> failBeforeSuspending()
{
    throw AuthError(QStringLiteral("refused"), 400, QStringLiteral("invalid_credentials"));
    co_return 0;
}

QCoro::Task<std::unique_ptr<int>> makeBox()
{
    co_return std::make_unique<int>(7);
}

QCoro::Task<void> throwNonStandard()
{
    throw 42;
    co_return;
}

} // namespace

TEST(OutcomeTest, CarriesTheValueOfATaskThatSucceeds)
{
    Deferred<QString> answer;
    QCoro::Task<Outcome<QString>> awaiting = outcomeOf(answer.wait());
    QTimer::singleShot(0, [answer]() mutable { answer.resolve(QStringLiteral("seven")); });
    const Outcome<QString> result = test::await(std::move(awaiting));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.error());
    EXPECT_TRUE(result.errorText().isEmpty());
    EXPECT_EQ(result.errorAs<std::exception>(), nullptr);
    EXPECT_EQ(result.value(), QStringLiteral("seven"));

    // A value that can only be moved comes out whole.
    Outcome<std::unique_ptr<int>> boxed = test::await(outcomeOf(makeBox()));
    ASSERT_TRUE(boxed.ok());
    const std::unique_ptr<int> box = std::move(boxed).value();
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, 7);
}

TEST(OutcomeTest, CarriesTheFailureThrownBeforeOrAfterASuspension)
{
    const Outcome<int> early = test::await(outcomeOf(failBeforeSuspending()));
    ASSERT_FALSE(early.ok());
    const AuthError *refusal = early.errorAs<AuthError>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->code(), QStringLiteral("invalid_credentials"));
    EXPECT_NE(early.errorAs<BackendError>(), nullptr) << "a base class matches too";
    EXPECT_EQ(early.errorAs<RestError>(), nullptr);
    EXPECT_EQ(early.errorText(), refusal->text());

    Deferred<void> late;
    QCoro::Task<Outcome<void>> awaiting = outcomeOf(late.wait());
    QTimer::singleShot(0, [late]() mutable {
        late.reject(std::make_exception_ptr(NetworkError(QStringLiteral("connection reset"))));
    });
    const Outcome<void> result = test::await(std::move(awaiting));
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.errorAs<NetworkError>(), nullptr);
    EXPECT_THROW(result.rethrow(), NetworkError);
}

TEST(OutcomeTest, NamesAFailureThatIsNoStandardException)
{
    const Outcome<void> result = test::await(outcomeOf(throwNonStandard()));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.errorAs<std::exception>(), nullptr);
    EXPECT_EQ(result.errorText(), QStringLiteral("unknown failure"));
}

TEST(AwaitTest, GivesUpOnATaskThatNeverFinishes)
{
    // The never-settled result is kept alive by its waiting task, which stays suspended.
    Deferred<int> never;
    EXPECT_THROW(test::await(never.wait(), std::chrono::milliseconds(50)), test::AwaitTimedOut);

    // A later await still works: the abandoned one left nothing behind.
    Deferred<int> soon;
    QCoro::Task<int> waiting = soon.wait();
    QTimer::singleShot(0, [soon]() mutable { soon.resolve(3); });
    EXPECT_EQ(test::await(std::move(waiting)), 3);
}
