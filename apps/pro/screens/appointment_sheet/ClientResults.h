#pragma once

#include "apps/pro/widgets/duruvav/KitButton.h"
#include "shared_lib/services/ClientSearchService.h"

#include <QList>
#include <QWidget>

namespace brisq::app::appointment_sheet {

// One found client: a round mark with the name's first letter ("?" without a name), the name
// and a trailing chevron. A tap picks the client.
class ClientResultRow : public KitButton {
    Q_OBJECT
public:
    explicit ClientResultRow(shared::FoundClient client, QWidget *parent = nullptr);

    const shared::FoundClient &client() const { return m_client; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    shared::FoundClient m_client;
};

// The clients a search found, in a bordered box under the client field, separated by
// dividers; the box grows with its rows instead of scrolling.
class ClientResults : public QWidget {
    Q_OBJECT
public:
    explicit ClientResults(QWidget *parent = nullptr);

    void setClients(const QList<shared::FoundClient> &clients);
    QList<ClientResultRow *> rows() const { return m_rows; }

Q_SIGNALS:
    void picked(const shared::FoundClient &client);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ClientResultRow *> m_rows;
};

} // namespace brisq::app::appointment_sheet
