/*
 * Reads one appointment by id and keeps a single page on show: the loader, an error view with
 * retry, a not-found notice, or the card. The constructor starts the first read through retry().
 * load() runs as a coroutine that swaps the page before and after awaiting the service, and each
 * swap emits stateChanged. m_loading and the Shown state keep retry() from starting a second read.
 */
#include "apps/pro/screens/appointment_card/AppointmentCardLoader.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/AppLoader.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QStackedLayout>

namespace brisq::app {

AppointmentCardLoader::AppointmentCardLoader(QString appointmentId,
                                             AppointmentCard::Services services, QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(appointmentId))
    , m_services(services)
    , m_pages(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("appointmentCardLoader"));
    setMinimumHeight(st::appointmentCard.stateMinHeight);
    // The card receives these services too, so it gets the filled pointer.
    if (!m_services.appointments)
        m_services.appointments = &shared::AppointmentService::instance();
    retry();
}

void AppointmentCardLoader::retry()
{
    // A read in flight, or a card already shown, makes retry do nothing.
    if (m_loading || m_state == State::Shown)
        return;
    [[maybe_unused]] QCoro::Task<void> loading = load();
}

void AppointmentCardLoader::show(State state, QWidget *page)
{
    // Removes every page and deletes it later, so only the new page remains.
    while (QWidget *old = m_pages->currentWidget()) {
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    m_pages->addWidget(page);
    m_state = state;
    Q_EMIT stateChanged(state);
}

QCoro::Task<void> AppointmentCardLoader::load()
{
    m_loading = true;
    show(State::Loading, new AppLoader);
    QPointer<AppointmentCardLoader> self(this);
    const backend::Outcome<std::optional<QVariantMap>> read =
        co_await backend::outcomeOf(m_services.appointments->getAppointment(m_id));
    // The widget may be destroyed while awaiting, so stop before touching members.
    if (!self)
        co_return;
    m_loading = false;
    if (!read.ok()) {
        logError(QStringLiteral("Erreur chargement RDV"), read.error());
        show(State::Failed, new LoadErrorView([this] { retry(); }));
        co_return;
    }
    if (!read.value()) {
        EmptyState::Options missing;
        missing.icon = KitIcon::Calendar;
        missing.title = cardtext::appointmentNotFoundTitle();
        missing.message = appointmentGoneText();
        show(State::Missing, new EmptyState(missing));
        co_return;
    }
    // Opened by id, so never from a session list, and with the same services.
    m_card = new AppointmentCard(*read.value(), false, m_services);
    show(State::Shown, m_card);
}

} // namespace brisq::app
