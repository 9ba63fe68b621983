#pragma once

// The occupation of a statistics period: the rate written large (the dashboard's own:
// occupied minutes of each member working against the salon's open minutes of each), and a
// month heat map of the minutes booked each day with its legend; tapping a day tells its
// minutes. The calendar opens on the month of the period's last day.
//
//   navigation::show(this, to::StatsDetail{to::StatsFigure::Occupation, period});
#include "apps/pro/screens/stats/StatsScreenFrame.h"
#include "shared_lib/services/StatsService.h"

namespace brisq::app {

class HeatMapCalendar;

class OccupationDetailScreen : public StatsScreenFrame {
    Q_OBJECT
public:
    // Reads the period at once.
    explicit OccupationDetailScreen(StatsDetailArgs args, QWidget *parent = nullptr);
    // Shows figures read elsewhere (the gallery).
    OccupationDetailScreen(StatsDetailArgs args, const shared::PeriodOccupation &occupation,
                           QWidget *parent = nullptr);

    QCoro::Task<void> load() override;
    using StatsScreenFrame::present;
    void present(const shared::PeriodOccupation &occupation);

    const shared::stats::OccupationFigures &figures() const { return m_occupation.figures; }
    QString rateText() const; // "62,5 %"
    HeatMapCalendar *calendar() const { return m_calendar; }
    // What a tap on the day says: "05 mars 2025 — 150 min occupés (2.5h)".
    QString dayText(QDate day) const;
    void tapDay(QDate day);

private:
    void render();

    bool m_loaded = false;
    shared::PeriodOccupation m_occupation;
    HeatMapCalendar *m_calendar = nullptr;
};

} // namespace brisq::app
