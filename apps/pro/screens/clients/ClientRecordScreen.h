#pragma once

// The client record as a full page: the bar with the back button and the title, then the
// loader, the error block with its retry, or the record (identity and figures, loyalty card,
// habits, internal notes, history with its load-more control) in the content width. The page
// is drawn again from the loader's state at every change.
//
//   navigation::show(this, to::ClientRecord{clientId, ownerId}); // loads at once
#include "shared_lib/clients/ClientRecordLoader.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace brisq::app {
class LoadStates;
}

namespace brisq::app::clients {

class ClientRecordScreen : public QWidget {
    Q_OBJECT
public:
    // ownerId: the salon, a member of it, or none for the signed-in user. Starts loading.
    ClientRecordScreen(QString clientId, std::optional<QString> ownerId, QWidget *parent = nullptr);
    // Over a loader made elsewhere (the gallery presents a state on it); nothing is loaded.
    explicit ClientRecordScreen(shared::ClientRecordLoader *loader, QWidget *parent = nullptr);

    shared::ClientRecordLoader *loader() const { return m_loader; }
    QCoro::Task<void> load();

private:
    void build();
    void render();
    void openNoteSheet(std::optional<shared::ClientNote> note);
    QCoro::Task<void> saveNote(std::optional<QString> noteId, QString text);
    QCoro::Task<void> confirmDelete(QString noteId);
    QCoro::Task<void> loadMore();
    void openAppointment(const QVariantMap &appointment);

    shared::ClientRecordLoader *m_loader;
    LoadStates *m_body = nullptr;
    QScrollArea *m_scroller = nullptr;
};

} // namespace brisq::app::clients
