#pragma once

// The blocks the no-show detail is made of: a rounded section with its icon and title, and a
// breakdown row (label, count, share and its bar).
#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QWidget>

class QVBoxLayout;

namespace brisq::app {

class StatsSection : public QWidget {
    Q_OBJECT
public:
    StatsSection(KitIcon icon, const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // The content under the title.
    QVBoxLayout *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QVBoxLayout *m_content;
};

// label · count · share "%" over the share's bar in `color`.
QWidget *breakdownRow(const QString &label, int count, double share, KitColor color);

} // namespace brisq::app
