#pragma once

#include "apps/pro/screens/calendar/AgendaRules.h"
#include "apps/pro/utils/PrivateNoteReader.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

namespace brisq::app {

// The side panel of the desktop agenda for the selected appointment: its start in large
// figures, its end and length, its status and badges, the client with the unread messages,
// the service, the provider and the price (or "to define"), the deposit, the private note, and
// "Ouvrir le RDV", which opens the appointment's card.
class AgendaDetailPanel : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onClose;
        std::function<void()> onOpen;
    };

    // note: the private note as read apart (shown once read and not empty, or unreadable).
    AgendaDetailPanel(const QVariantMap &appointment, const QString &workerName, int unread,
                      const PrivateNoteState &note, const std::optional<QTimeZone> &zone,
                      Actions actions,
                      QWidget *parent = nullptr);

    QString appointmentId() const { return m_id; }

private:
    QString m_id;
};

} // namespace brisq::app
