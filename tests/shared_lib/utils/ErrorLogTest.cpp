/*
 * Checks that logError hands each failure to the crash reporter registered in the active plug-in
 * registry as a non-fatal report. The label becomes the reason, the error's text is sent as the
 * error, and the stack is passed through when one is given. It also checks that a reporter that
 * throws, or having no active registry at all, never lets an exception reach the caller.
 * RecordingReporter keeps every report it receives and can be switched to throw on each call.
 */
#include "shared_lib/utils/ErrorLog.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/PluginRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;

namespace {

class RecordingReporter : public platform::CrashReporter {
public:
    struct Report {
        QString reason, error, stack;
        bool fatal;
    };
    void setCollectionEnabled(bool) override {}
    bool isCollectionEnabled() const override { return true; }
    void recordError(const QString &reason, const QString &error, const QString &stack,
                     bool fatal) override
    {
        if (throwOnRecord)
            throw std::runtime_error("reporter broken");
        reports.append({reason, error, stack, fatal});
    }
    QList<Report> reports;
    bool throwOnRecord = false;
};

} // namespace

TEST(ErrorLogTest, SendsNonFatalReportWithLabelAsReason)
{
    platform::PluginRegistry registry;
    // The registry is given the raw pointer, and the test keeps its own pointer to read the
    // reports back after logging.
    auto *reporter = new RecordingReporter;
    registry.registerPlugin(QStringLiteral("RecordingReporter"), reporter);
    platform::PluginRegistry::setActive(&registry);

    logError(QStringLiteral("Erreur chargement RDV"),
             backend::RestError(QStringLiteral("permission denied"), 403, QStringLiteral("42501")),
             QStringLiteral("#0 main"));
    logError(QStringLiteral("BookingService.create"), std::runtime_error("plain failure"));

    ASSERT_EQ(reporter->reports.size(), 2);
    EXPECT_EQ(reporter->reports[0].reason, QStringLiteral("Erreur chargement RDV"));
    // A RestError's error text carries its code, so 42501 is visible to whoever reads the report.
    EXPECT_TRUE(reporter->reports[0].error.contains(QStringLiteral("42501")));
    EXPECT_EQ(reporter->reports[0].stack, QStringLiteral("#0 main"));
    EXPECT_FALSE(reporter->reports[0].fatal);
    EXPECT_EQ(reporter->reports[1].error, QStringLiteral("plain failure"));

    // A reporter that fails, or none at all, never reaches the caller.
    reporter->throwOnRecord = true;
    // With throwOnRecord set, recordError throws a runtime_error, and logError must swallow it;
    // the second call, after deactivating the registry, covers the case of no reporter at all.
    EXPECT_NO_THROW(logError(QStringLiteral("x"), QStringLiteral("y")));
    platform::PluginRegistry::setActive(nullptr);
    EXPECT_NO_THROW(logError(QStringLiteral("x"), QStringLiteral("y")));
}
