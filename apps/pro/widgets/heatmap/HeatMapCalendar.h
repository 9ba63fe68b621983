#pragma once

// One month of days coloured by a value per day (minutes), with the month between two arrows
// that move to the months before and after, abbreviated weekday labels from Monday, day cells
// of fixed colours by threshold (st::HeatMapStyle: the highest threshold a day's value
// reaches; an empty-day colour below the first) and the calendar's colour key under them.
// Tapping a day of the month shown tells which day.
#include "apps/pro/theme/StatsDetailStyles.h"

#include <QColor>
#include <QDate>
#include <QMap>
#include <QWidget>

namespace brisq::app {

class HeatMapCalendar : public QWidget {
    Q_OBJECT
public:
    explicit HeatMapCalendar(QWidget *parent = nullptr, const st::HeatMapStyle &style = st::heatMap);

    // The value of each day; a day without an entry has none.
    void setValues(QMap<QDate, int> values);
    // Shows the month of `day`.
    void setMonth(QDate day);
    QDate month() const { return m_month; } // its first day
    // Moves to the month before (-1) or after (+1), as the arrows do.
    void turnMonth(int delta);

    // The step of a value: -1 below the first threshold, else the index of the highest
    // threshold it reaches.
    static int heatStep(int value, const st::HeatMapStyle &style = st::heatMap);
    // The colour of a step (-1: the empty day) in the light or dark theme.
    static QColor stepColor(int step, bool dark, const st::HeatMapStyle &style = st::heatMap);
    // The colour a day shows in the theme in force.
    QColor dayColor(QDate day) const;

    QString monthTitle() const;   // "Mars 2025"
    QStringList weekdayLabels() const; // Monday first
    // Where a day of the month shown is drawn; empty for other days.
    QRect dayRect(QDate day) const;
    QRect arrowRect(int delta) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dayTapped(QDate day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int weeksShown() const;
    int gridLeft() const;
    int gridTop() const;
    int keyTop() const;

    const st::HeatMapStyle *m_style;
    QMap<QDate, int> m_values;
    QDate m_month;
};

} // namespace brisq::app
