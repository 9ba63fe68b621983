#pragma once

// The desktop directory's side card. Without a selection: the segment lines (a dot in the
// segment's colour, its label and count, the current filter in bold), which set or clear the
// filter, and a hint. With one: the client's avatar, name and last visit, a close button, the
// total spent and the average basket, the badges and visit count, and "Ouvrir la fiche".
#include "shared_lib/clients/ClientDirectory.h"

#include <QMap>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace brisq::app::clients {

class ClientDirectoryAside : public QWidget {
    Q_OBJECT
public:
    explicit ClientDirectoryAside(QWidget *parent = nullptr);

    // The card without a selection.
    void showSegments(const QMap<shared::ClientSegment, int> &counts,
                      std::optional<shared::ClientSegment> filter);
    // The card of a selected client, read at `now`.
    void showClient(const shared::DirectoryClient &client, const QDateTime &now);

Q_SIGNALS:
    void segmentClicked(shared::ClientSegment segment);
    void closeClicked();
    void openClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

} // namespace brisq::app::clients
