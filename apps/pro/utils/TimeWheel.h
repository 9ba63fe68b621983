#pragma once

#include <QCoroTask>
#include <QTime>
#include <QWidget>

#include <optional>

class QPushButton;

namespace brisq::app {

class WheelPicker;

// The content of the time-of-day dialog: an hour wheel (0…23), ":" and a minute wheel, over a
// selection band; "Annuler" / "Cancelar" closes its layer with nothing, "OK" with the QTime.
class TimeWheelDialog : public QWidget {
    Q_OBJECT
public:
    explicit TimeWheelDialog(QTime initial, int minuteStep = 1, QWidget *parent = nullptr);

    // 60 divided by the step, rounded up.
    int minuteCount() const { return (60 + m_minuteStep - 1) / m_minuteStep; }
    QTime selectedTime() const;

    WheelPicker *hourWheel() const { return m_hourWheel; }
    WheelPicker *minuteWheel() const { return m_minuteWheel; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_minuteStep;
    WheelPicker *m_hourWheel;
    WheelPicker *m_minuteWheel;
    QWidget *m_wheelBox;
    QPushButton *m_cancel;
    QPushButton *m_ok;
};

// Asks for a time of day, starting on initial (an invalid time starts on 00:00): the chosen
// time, or nothing when the user cancels or dismisses the dialog.
QCoro::Task<std::optional<QTime>> pickTimeWheel(QWidget *context, QTime initial);

} // namespace brisq::app
