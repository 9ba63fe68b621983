#pragma once

#include <QObject>
#include <QWidget>

namespace brisq::ui {

// Fades a widget in over a duration (250 ms unless told), driven by the animation clock. The effect
// removes itself when done (or when the widget goes), leaving the widget as before.
class FadeIn : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 250;
    static void start(QWidget *widget, qint64 durationMs = kDurationMs);

private:
    FadeIn(QWidget *widget, qint64 durationMs);
    ~FadeIn() override;
    void onTick(qint64 now);

    QWidget *m_widget;
    qint64 m_start;
    qint64 m_durationMs;
};

} // namespace brisq::ui
