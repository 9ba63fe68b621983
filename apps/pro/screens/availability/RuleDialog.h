#pragma once

#include "shared_lib/availability/UnavailabilityRules.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace brisq::app {
class DuruvavButton;
class DuruvavPill;
class DuruvavSwitchRow;
class SheetError;
class TimeTile;
} // namespace brisq::app

namespace brisq::app::availability {

// The sheet in which a rule is made: a custom recurring rule (weekdays in the order tapped) or
// a punctual period (a start date and an optional end date, today to 730 days ahead); both
// whole-day by default, else a time window. "Enregistrer" is enabled once the rule is
// complete; a window that does not end after it starts, or an end date before the start, is
// refused with its message. The save action stores the rule and answers whether it did; the
// dialog closes only then.
class RuleDialog : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<bool>(shared::RuleDraft)>;

    RuleDialog(bool recurring, const QString &targetLabel, Save onSave, QWidget *parent = nullptr);

    const shared::RuleDraft &draft() const { return m_draft; }
    bool canSave() const;
    QList<DuruvavPill *> dayPills() const { return m_dayPills; }
    DuruvavSwitchRow *fullDaySwitch() const { return m_fullDay; }
    TimeTile *startTimeTile() const { return m_startTime; }
    TimeTile *endTimeTile() const { return m_endTime; }
    TimeTile *startDateTile() const { return m_startDate; }
    TimeTile *endDateTile() const { return m_endDate; }
    DuruvavButton *saveButton() const { return m_saveButton; }
    QString errorText() const;

    // The button's action.
    QCoro::Task<void> save();

private:
    void toggleDay(const QString &key);
    QCoro::Task<void> pickTime(bool start);
    QCoro::Task<void> pickDate(bool start);
    void render();

    bool m_recurring;
    Save m_save;
    shared::RuleDraft m_draft;
    bool m_saving = false;
    QList<DuruvavPill *> m_dayPills;
    DuruvavSwitchRow *m_fullDay;
    QWidget *m_times;
    TimeTile *m_startTime;
    TimeTile *m_endTime;
    TimeTile *m_startDate = nullptr;
    TimeTile *m_endDate = nullptr;
    SheetError *m_error;
    DuruvavButton *m_saveButton;
};

} // namespace brisq::app::availability
