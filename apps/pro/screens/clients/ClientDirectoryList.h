#pragma once

// The directory's list, painted rather than built of widgets so that thousands of clients
// scroll and filter at once: a model of the visible entries, and a view whose rows are the
// phone's (avatar, name, badges, visits and last visit, amount) or the desktop table's
// (client, loyalty, visits, spent and, from 700 wide, last visit). The desktop header's column
// labels share the rows' geometry.
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "shared_lib/clients/ClientDirectory.h"

#include <QAbstractListModel>
#include <QListView>
#include <QWidget>

namespace brisq::app::clients {

struct SegmentColors {
    KitColor text;
    KitColor background;
};
// The badge colours of a segment; the three pairs differ.
SegmentColors segmentColors(shared::ClientSegment segment);

class ClientListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The entries to show, and the instant their segments and badges are read at.
    void setClients(QList<shared::DirectoryClient> clients, QDateTime now);
    const QList<shared::DirectoryClient> &clients() const { return m_clients; }
    const QDateTime &now() const { return m_now; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<shared::DirectoryClient> m_clients;
    QDateTime m_now;
};

enum class RowShape { Phone, Desktop };

class ClientList : public QListView {
    Q_OBJECT
public:
    ClientList(RowShape shape, ClientListModel *model, QWidget *parent = nullptr);

    RowShape shape() const { return m_shape; }
    // The desktop row of this client is highlighted (none: no row).
    void setSelectedId(const QString &id);
    const QString &selectedId() const { return m_selectedId; }
    // Whether the desktop rows show the last-visit column (a table at least 700 wide).
    bool showsLastColumn() const;
    ClientListModel *clientModel() const { return m_model; }

Q_SIGNALS:
    void clientClicked(const QString &clientId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RowShape m_shape;
    ClientListModel *m_model;
    QString m_selectedId;
};

// The desktop table's column labels, in capitals, over a list.
class ClientTableHeader : public QWidget {
    Q_OBJECT
public:
    explicit ClientTableHeader(ClientList *list, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClientList *m_list;
};

} // namespace brisq::app::clients
