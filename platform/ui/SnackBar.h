#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace brisq::ui {

// The tones snack bars take their background from (the theme's colours of the same names).
enum class SnackTone { Neutral, Success, Danger, Warning, Info };

struct SnackBar {
    static constexpr int kDefaultDurationMs = 4000;

    QString text;
    SnackTone tone = SnackTone::Neutral;
    QColor background; // overrides the tone when valid
    int durationMs = kDefaultDurationMs;
    QString actionLabel; // an optional action button
    std::function<void()> action;
};

// The floating bar at the bottom of the overlay area.
class SnackBarWidget : public QWidget {
    Q_OBJECT
public:
    SnackBarWidget(const SnackBar &bar, QWidget *parent);
    const SnackBar &bar() const { return m_bar; }
    QString text() const { return m_bar.text; }
    QColor backgroundColor() const;
    QPushButton *actionButton() const { return m_action; }

Q_SIGNALS:
    void actionTriggered();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();

    SnackBar m_bar;
    QLabel *m_label;
    QPushButton *m_action = nullptr;
};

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
