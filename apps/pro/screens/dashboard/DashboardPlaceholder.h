#pragma once

// What the dashboard shows while a mode loads: soft grey blocks shaped like its cards (the hero
// card or the desktop strips, the strips, a card).
#include <QWidget>

namespace brisq::app::dashboard {

class DashboardPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPlaceholder(bool desktop, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> blockHeights() const;
    bool m_desktop;
};

} // namespace brisq::app::dashboard
