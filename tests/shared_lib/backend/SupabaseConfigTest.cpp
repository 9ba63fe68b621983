#include "shared_lib/backend/SupabaseConfig.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/support/Async.h"

#include <gtest/gtest.h>

using namespace brisq;

namespace {

QCoro::Task<void> initTwiceConcurrently()
{
    QCoro::Task<void> a = SupabaseConfig::init();
    QCoro::Task<void> b = SupabaseConfig::init();
    co_await std::move(a);
    co_await std::move(b);
}

} // namespace

// The build of the tests names no hosted project, so the project comes from setProject.
class SupabaseConfigTest : public ::testing::Test {
protected:
    void SetUp() override { SupabaseConfig::resetForTests(); }
    void TearDown() override { SupabaseConfig::resetForTests(); }
};

TEST_F(SupabaseConfigTest, BuildOfTheTestsNamesNoProject)
{
    EXPECT_FALSE(backend::buildProject().has_value());
    EXPECT_FALSE(SupabaseConfig::project().has_value());
}

TEST_F(SupabaseConfigTest, FailureLeavesItRetryable)
{
    EXPECT_THROW(test::await(SupabaseConfig::init()), backend::BackendError);
    EXPECT_FALSE(SupabaseConfig::isInitialized());
    EXPECT_THROW(SupabaseConfig::client(), std::logic_error);

    SupabaseConfig::setProject({QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("k")});
    test::await(SupabaseConfig::init());
    EXPECT_TRUE(SupabaseConfig::isInitialized());
    EXPECT_EQ(SupabaseConfig::client().url(), QUrl(QStringLiteral("http://127.0.0.1:9")));
}

TEST_F(SupabaseConfigTest, RepeatedAndConcurrentCallsInitialiseOnce)
{
    SupabaseConfig::setProject({QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("k")});
    test::await(initTwiceConcurrently());
    backend::SupabaseClient *first = &SupabaseConfig::client();
    test::await(SupabaseConfig::init());
    EXPECT_EQ(&SupabaseConfig::client(), first);
}
