#pragma once

// The no-shows of a statistics period: their number and rate (the dashboard's own rate: of
// the appointments kept, cancelled or missed), how they split by service, weekday and hour
// (the five busiest hours), and the list of them, latest first; a line opens the
// appointment's card. The rows are the dashboard's (StatsService::readAppointments).
//
//   navigation::show(this, to::StatsDetail{to::StatsFigure::NoShows, period});
#include "apps/pro/screens/stats/StatsScreenFrame.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/stats/NoShowFigures.h"

namespace brisq::app {

class NoShowDetailScreen : public StatsScreenFrame {
    Q_OBJECT
public:
    // Reads the period at once.
    explicit NoShowDetailScreen(StatsDetailArgs args, QWidget *parent = nullptr);
    // Shows `rows` instead of reading them (the gallery).
    NoShowDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                       QWidget *parent = nullptr);

    void present(const shared::PeriodAppointments &read) override;

    const shared::stats::NoShowFigures &figures() const { return m_figures; }
    // The texts shown: the rate ("7.5"), and each section's rows as "label|count|share%".
    QString rateText() const;
    QStringList sectionTitles() const;
    QStringList sectionRows(int section) const;
    // The no-show lines, in order: "client|service · date".
    QStringList listLines() const;
    // Opens the card of the n-th no-show of the list.
    void openNoShow(int index);

    // The labels of the breakdowns, in the language in force.
    static QString weekdayLabel(int dayOfWeek); // "Lundi"
    static QString hourLabel(int hour);         // "9h00"
    static QString serviceLabel(const shared::stats::RankKey &key); // "Autre" without a name

private:
    void render();
    QWidget *header();
    QWidget *list();

    bool m_loaded = false;
    bool m_truncated = false;
    std::optional<QTimeZone> m_zone;
    shared::stats::NoShowFigures m_figures;
    QWidget *m_content = nullptr;
};

} // namespace brisq::app
