#pragma once

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QPushButton;

namespace brisq::app {

// The content of the date dialog: a month calendar (weeks from Monday) limited to the given
// days; a tap on a day closes its layer with that QDate, "Annuler" / "Cancelar" with nothing.
class DatePickerDialog : public QWidget {
    Q_OBJECT
public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_cancel;
};

// Asks for a day between first and last (both included), starting on initial (clamped to
// them): the chosen date, or nothing when the user cancels or dismisses the dialog.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial, QDate first,
                                           QDate last);

} // namespace brisq::app
