#pragma once

// One hit of the global search panel: the kind's icon, the title (one line, elided), the
// subtitle when there is one, and for an appointment its start ("d MMM · HH:mm") on the right.
#include "shared_lib/search/GlobalSearchService.h"

#include <QWidget>

namespace brisq::app {

class GlobalSearchRow : public QWidget {
    Q_OBJECT
public:
    GlobalSearchRow(shared::GlobalSearchHit hit, QWidget *parent = nullptr);

    const shared::GlobalSearchHit &hit() const { return m_hit; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    QString dateText() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    void hovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    shared::GlobalSearchHit m_hit;
    bool m_highlighted = false;
};

} // namespace brisq::app
