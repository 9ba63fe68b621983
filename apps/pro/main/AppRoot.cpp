#include "apps/pro/main/AppRoot.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/main/Destinations.h"
#include "apps/pro/main/SessionExpiryListener.h"
#include "apps/pro/main/StartupMarks.h"
#include "apps/pro/notifications/NotificationService.h"
#include "apps/pro/screens/appointment_card/CardActions.h"
#include "apps/pro/screens/sharing/ShareChoiceDialog.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/TapToUnfocus.h"
#include "platform/ui/WheelNeedsFocus.h"
#include "shared_lib/backend/SupabaseConfig.h"

#include <QVBoxLayout>

namespace brisq::app {

AppRoot::AppRoot(QWidget *parent)
    : AppRoot(routes::kSplash, {}, parent)
{
}

AppRoot::AppRoot(const QString &initialRoute, const QVariant &argument, QWidget *parent)
    : QWidget(parent)
    , m_navigator(new ui::Navigator(this))
{
    setObjectName(QStringLiteral("AppRoot"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    ui::OverlayHost::install(this);
    ui::TapToUnfocus::install();
    ui::WheelNeedsFocus::install();
    followMarketLocale();
    registerAppRoutes(*m_navigator);
    installAppointmentCardActions();
    installDestinations();
    ShareChoiceDialog::install();
    if (SupabaseConfig::isInitialized())
        m_sessionListener =
            new SessionExpiryListener(SupabaseConfig::client().auth(), m_navigator, this);
    markStartupFrames();
    m_navigator->push(initialRoute, argument);
    // Taps on notifications open "/notifications" over the first page; not awaited.
    [[maybe_unused]] QCoro::Task<void> notifications = NotificationService::initialize(m_navigator);
}

// The splash once start-up has succeeded, then the first page a person acts on.
void AppRoot::markStartupFrames()
{
    connect(m_navigator, &ui::Navigator::currentChanged, this, [this] {
        const QString route = m_navigator->currentRouteName();
        if (route == routes::kSplash)
            markFirstFrame(m_navigator->currentPage(), "splash");
        else if (route == routes::kLogin || route == routes::kHome)
            markFirstFrame(m_navigator->currentPage(), "ready");
    });
}

// The language holder follows the market (AppProviders); the root takes its locale, for the
// widgets that format by locale and for every QLocale made afterwards.
void AppRoot::followMarketLocale()
{
    AppLanguage *language = AppLanguage::instance();
    const auto apply = [this, language] {
        setLocale(language->locale());
        QLocale::setDefault(language->locale());
    };
    apply();
    connect(language, &AppLanguage::changed, this, apply);
}

} // namespace brisq::app
