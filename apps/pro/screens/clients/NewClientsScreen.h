#pragma once

// The new clients of a statistics period: those whose first appointment at the salon falls in
// it (the backend decides, in the salon's zone), latest first, each with that appointment's
// date and service; a line opens the client's record. Looks and behaves as the period lists
// of the Today screen: a bar with the title, then the loader, the error with its retry, an
// empty text or the lines. When reads overlap (a retry while one runs), the last one started
// decides.
#include "apps/pro/navigation/Destination.h"
#include "shared_lib/clients/ClientDirectoryService.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QWidget>

namespace brisq::app {

class ListBody;

namespace clients {

// What the list shows: the destination that opens it.
using NewClientsArgs = to::NewClients;

class NewClientsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NewClientsScreen(NewClientsArgs args, QWidget *parent = nullptr);

    // Reads the list (also the retry).
    QCoro::Task<void> load();
    // Shows clients read elsewhere (the gallery), as the load would.
    void present(const QList<shared::NewClient> &clients);

    QString title() const;
    const QList<shared::NewClient> &listed() const { return m_listed; }
    ListBody *body() const { return m_body; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    QWidget *line(const shared::NewClient &client);

    NewClientsArgs m_args;
    bool m_started = false;
    quint64 m_generation = 0;
    QList<shared::NewClient> m_listed;
    ListBody *m_body;
};

} // namespace clients
} // namespace brisq::app
