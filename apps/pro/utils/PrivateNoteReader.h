#pragma once

// The salon's private note of one appointment, which the appointment's row never carries (the
// backend keeps it apart and gives it through its procedure): read for the card and for the
// desktop agenda's side panel. Of two reads, the one started last decides; a read of the same
// appointment again keeps the text shown until its answer comes.
//
//   auto *note = new PrivateNoteReader(&AppointmentService::instance(), this);
//   connect(note, &PrivateNoteReader::changed, this, &Panel::render);
//   note->read(appointmentId);
#include <QCoroTask>
#include <QObject>
#include <QString>

namespace brisq::shared {
class AppointmentService;
}

namespace brisq::app {

// The note as a screen shows it.
struct PrivateNoteState {
    enum class Kind { Reading, Read, Unreadable };
    Kind kind = Kind::Reading;
    QString text; // when read: the note, trimmed ("" when there is none)
    bool operator==(const PrivateNoteState &) const = default;
};

// The words for a note that could not be read (never "no note").
QString privateNoteUnreadableText();

class PrivateNoteReader : public QObject {
    Q_OBJECT
public:
    // service: nullptr reads through the application's.
    explicit PrivateNoteReader(shared::AppointmentService *service, QObject *parent = nullptr);

    // Reads the note of the appointment; changed() follows the answer (or the failure, which is
    // logged).
    void read(const QString &appointmentId);
    // Forgets the appointment; answers still on their way are dropped.
    void clear();

    QString appointmentId() const { return m_id; }
    const PrivateNoteState &state() const { return m_state; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> readNow(QString appointmentId, quint64 generation);

    shared::AppointmentService *m_service;
    QString m_id;
    PrivateNoteState m_state;
    quint64 m_generation = 0;
};

} // namespace brisq::app
