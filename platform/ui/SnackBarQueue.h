#pragma once

#include "platform/ui/SnackBar.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>

namespace brisq::ui {

// Snack bars one at a time: a bar asked for while another shows waits its turn, then shows
// for its own duration. Each bar floats above every layer and scrim of its area.
class SnackBarQueue : public QObject {
    Q_OBJECT
public:
    SnackBarQueue(QWidget *area, QObject *parent);

    void enqueue(const SnackBar &bar);
    SnackBarWidget *current() const { return m_current; }
    qsizetype pendingCount() const { return m_pending.size(); }
    void hideCurrent(); // the next waiting bar shows at once
    void clear();

    bool contains(const QWidget *widget) const;
    void raise();
    void relayout();

Q_SIGNALS:
    void shown(const QString &text);
    void hidden(const QString &text);

private:
    void showNext();

    QWidget *m_area;
    QQueue<SnackBar> m_pending;
    QPointer<SnackBarWidget> m_current;
    QTimer m_timer;
};

} // namespace brisq::ui
