#pragma once

// "Mes clients": the segments block of the whole salon over the last 30 days, opened on the
// clients to relaunch (the Today screen's reactivation banner, the client directory).
#include <QWidget>

namespace brisq::app::segments {

class ClientSegmentsWidget;

class ClientSegmentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ClientSegmentsScreen(QString ownerId, QWidget *parent = nullptr);

    ClientSegmentsWidget *block() const { return m_block; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ClientSegmentsWidget *m_block;
};

} // namespace brisq::app::segments
