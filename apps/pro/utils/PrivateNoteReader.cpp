#include "apps/pro/utils/PrivateNoteReader.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app {

QString privateNoteUnreadableText()
{
    return widgettext::noteNotReadText();
}

PrivateNoteReader::PrivateNoteReader(shared::AppointmentService *service, QObject *parent)
    : QObject(parent)
    , m_service(service ? service : &shared::AppointmentService::instance())
{
}

void PrivateNoteReader::read(const QString &appointmentId)
{
    if (appointmentId != m_id) {
        m_id = appointmentId;
        m_state = {};
    }
    [[maybe_unused]] QCoro::Task<void> reading = readNow(appointmentId, ++m_generation);
}

void PrivateNoteReader::clear()
{
    ++m_generation;
    m_id.clear();
    m_state = {};
}

QCoro::Task<void> PrivateNoteReader::readNow(QString appointmentId, quint64 generation)
{
    QPointer<PrivateNoteReader> self(this);
    const backend::Outcome<QString> note =
        co_await backend::outcomeOf(m_service->privateNoteOf(appointmentId));
    if (!self || generation != m_generation)
        co_return;
    if (note.ok()) {
        m_state = {PrivateNoteState::Kind::Read, note.value().trimmed()};
    } else {
        logError(QStringLiteral("AppointmentNote.read"), note.error());
        m_state = {PrivateNoteState::Kind::Unreadable, {}};
    }
    Q_EMIT changed();
}

} // namespace brisq::app
