#include "apps/pro/main/StartupSequence.h"

#include "apps/pro/l10n/RelativeTime.h"
#include "platform/plugins/AppCheck.h"
#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/PlatformCore.h"
#include "platform/plugins/Plugins.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/providers/MarketProvider.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <memory>
#include <stdexcept>

namespace brisq::app {

namespace {

void initialisePlatformCore()
{
    platform::PlatformCore *core = platform::Plugins::platformCore();
    if (!core->isInitialized())
        core->initialize(platformCoreOptions());
}

void installCrashCollection()
{
    platform::CrashReporter *reporter = platform::Plugins::crashReporter();
    reporter->setCollectionEnabled(true);
    reporter->installErrorHandlers();
}

// The local backend is asked only while no client exists: a retry after the client was made
// must not start (or wait for) the backend again.
QCoro::Task<void> initialiseBackendClient(LocalProjectSource localProject)
{
    if (!SupabaseConfig::isInitialized() && !backend::buildProject() && localProject) {
        const backend::ProjectConfig project = co_await localProject();
        SupabaseConfig::setProject(project);
    }
    co_await SupabaseConfig::init();
}

// ICU carries the date symbols and patterns of every locale: this only makes sure they are
// there, so a broken installation fails here rather than on the first date shown.
void checkDateData(const shared::MarketProvider &market)
{
    for (const shared::MarketConfig *config : market.availableMarkets()) {
        const QByteArray name = config->dateLocale.toString().toLatin1();
        const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(
            icu::DateFormat::kMedium, icu::Locale(name.constData())));
        if (!format)
            throw std::runtime_error("No date formatting data for " + name.toStdString());
    }
}

// The relative-time phrases come from ICU for "fr" and "es"; the first use loads them.
void loadRelativeTimeTexts()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &language : {QStringLiteral("fr"), QStringLiteral("es")}) {
        if (relativeTime(now.addSecs(-3600), now, language).isEmpty())
            throw std::runtime_error("No relative-time texts for " + language.toStdString());
    }
}

} // namespace

QVariantMap platformCoreOptions()
{
    return {{QStringLiteral("projectId"), QStringLiteral("brisqueval-pro")},
            {QStringLiteral("applicationName"), QCoreApplication::applicationName()},
            {QStringLiteral("applicationVersion"), QCoreApplication::applicationVersion()}};
}

QCoro::Task<BootstrapData> initApp(LocalProjectSource localProject, QObject *owner)
{
    // The owner may go while the client starts or the preferences are read: the holder is
    // adopted only after, and only by a living owner.
    const QPointer<QObject> keeper(owner);
    initialisePlatformCore();
    installCrashCollection();
    co_await initialiseBackendClient(std::move(localProject));
    platform::Plugins::appCheck()->activate();
    std::unique_ptr<shared::MarketProvider> market(co_await shared::MarketProvider::load());
    if (!keeper)
        throw std::runtime_error("The application closed during start-up");
    checkDateData(*market);
    loadRelativeTimeTexts();
    market->setParent(keeper);
    co_return BootstrapData{market.release()};
}

} // namespace brisq::app
