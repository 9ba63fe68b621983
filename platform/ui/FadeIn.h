#pragma once

#include <QObject>
#include <QWidget>

namespace brisq::ui {

// Fades a widget in over a fixed duration, driven by the animation clock. The effect removes
// itself when done (or when the widget goes), leaving the widget as before.
class FadeIn : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDurationMs = 250;
    static void start(QWidget *widget);

private:
    explicit FadeIn(QWidget *widget);
    ~FadeIn() override;
    void onTick(qint64 now);

    QWidget *m_widget;
    qint64 m_start;
};

} // namespace brisq::ui
