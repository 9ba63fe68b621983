// The main of every test executable: a Qt application on the offscreen platform, with the
// user's config, data and cache folders moved to a private temporary folder so that tests
// running in parallel never share (or touch the developer's) settings.
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/support/ExitHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// A parameterised case named by its index is listed by CTest under its value's raw bytes, a
// name that changes with every build: such a case fails until its suite names its cases
// (tests/support/CaseNames.h).
class UnnamedCaseCheck final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &test) override
    {
        if (!test.value_param())
            return;
        const std::string name = test.name();
        const std::string suffix = name.substr(name.rfind('/') + 1);
        if (std::all_of(suffix.begin(), suffix.end(),
                        [](unsigned char c) { return std::isdigit(c); }))
            ADD_FAILURE()
                << "case named by its index: instantiate the suite with brisq::test::byName";
    }
};

// GoogleTest skips every case of a suite whose SetUpTestSuite failed, and CTest reports a
// skipped case as skipped, not failed: a broken fixture would leave the run green. Such a
// case fails here, so it is listed as failed.
class FailedSuiteSetUpCheck final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        const ::testing::TestSuite *suite =
            ::testing::UnitTest::GetInstance()->current_test_suite();
        if (suite && suite->ad_hoc_test_result().Failed())
            ADD_FAILURE() << "the suite's set-up failed (see above)";
    }
};

// A widget shown while it has no parent becomes a window of its own: on a desktop it flashes
// up for a moment, and it takes the activation from the program's window (its shortcuts go
// quiet). Building a screen, a widget must be shown only once it has its place.
class StrayWindowCheck final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget->isWindow() &&
            widget->windowType() == Qt::Window) {
            m_shownAsWindows.append(widget);
        } else if (event->type() == QEvent::ParentAboutToChange &&
                   m_shownAsWindows.removeAll(widget) > 0) {
            ADD_FAILURE() << "a " << widget->metaObject()->className() << " named \""
                          << widget->objectName().toStdString()
                          << "\" was shown as a window of its own before taking its place";
        }
        m_shownAsWindows.removeAll(nullptr);
        return false;
    }

private:
    QList<QPointer<QWidget>> m_shownAsWindows;
};

// Ends what the tests left behind while Qt is whole: the events still posted and the
// deletions still deferred are delivered, and what they post in turn, before the application
// object goes (its children with it: backend clients and their network managers, whose
// threads are joined then). After main returns, Qt's type registry goes with
// the statics: a queued call still in flight would then name a type that no longer exists
// ("Trying to construct an instance of an invalid type") and can end the program after its
// tests passed.
void endCleanly()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) {
        fprintf(stderr, "test main: cannot create a temporary folder\n");
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toUtf8());
    // No D-Bus session unless a test brings its own: plug-ins must cope without one.
    if (qEnvironmentVariableIsEmpty("BRISQ_TEST_KEEP_DBUS"))
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("BrisquevalTests"));
    QApplication::setApplicationName(QStringLiteral("BrisquevalTests"));
    StrayWindowCheck strayWindows;
    app.installEventFilter(&strayWindows);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnnamedCaseCheck);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailedSuiteSetUpCheck);
    const int result = RUN_ALL_TESTS();
    brisq::test::runTestExitHooks();
    endCleanly();
    return result;
}
