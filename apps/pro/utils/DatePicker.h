#pragma once

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class QPushButton;

namespace brisq::app {

class DuruvavMonthCalendar;

// The content of the date dialog: the kit's month calendar (weeks from Monday, today ringed)
// limited to the given days, its pages turned by its arrows; a tap on a day that may be picked
// closes its layer with that QDate, "Annuler" / "Cancelar" with nothing.
class DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QDate today,
                     QWidget *parent = nullptr);

    DuruvavMonthCalendar *calendar() const { return m_calendar; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void showPage(QDate focused);

    DuruvavMonthCalendar *m_calendar;
    QPushButton *m_cancel;
    QDate m_selected;
    QDate m_today;
};

// Asks for a day between first and last (both included), starting on initial (clamped to
// them): the chosen date, or nothing when the user cancels or dismisses the dialog. The page
// rings the salon's today.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial, QDate first,
                                           QDate last);

} // namespace brisq::app
