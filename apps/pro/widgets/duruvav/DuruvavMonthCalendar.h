#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace brisq::app {

class DuruvavButton;
class DuruvavSegmented;

// A month calendar on which the pro picks a day: a page of a month, two weeks or one week
// (weeks from Monday), the page's title between two arrows, the format switch, and under each
// day's number up to four markers. Days outside [firstDay, lastDay] and days the caller
// disables cannot be picked; on a month page the days of the neighbouring months are faded.
// The calendar holds no state of its own beyond what setState gives: the caller decides the
// focused day, the selection and the format, and is told of taps, page turns and format
// choices.
class DuruvavMonthCalendar : public QWidget {
    Q_OBJECT
public:
    enum class Format { Month, TwoWeeks, Week };

    struct Options {
        QDate firstDay;
        QDate lastDay;
        std::function<int(QDate)> markerCount;
        std::function<bool(QDate)> isEnabled; // none: every day in range
        std::function<void(QDate day)> onDayTap;
        std::function<void(QDate focused)> onPageChanged;
        std::function<void(Format)> onFormatChanged;
        bool offerFormats = true;
    };

    explicit DuruvavMonthCalendar(Options options, QWidget *parent = nullptr,
                                  const st::MonthCalendarStyle &style = st::monthCalendar);

    // What is shown; repaints.
    void setState(QDate focused, std::optional<QDate> selected, QDate today, Format format);
    // Markers or enabled days changed.
    void refresh();
    // The days that may be picked and paged to.
    void setRange(QDate firstDay, QDate lastDay);

    QDate focusedDay() const { return m_focused; }
    Format format() const { return m_format; }
    // The days of the page shown, Monday first.
    QList<QDate> pageDays() const { return pageOf(m_format, m_focused); }
    static QList<QDate> pageOf(Format format, QDate focused);
    // The focused day after turning the page back (-1) or on (+1): the first of the month on
    // a month page, else the first day of the new page.
    static QDate turnedPage(Format format, QDate focused, int delta);
    static QString formatLabel(Format format); // "Mois", "2 semaines", "Semaine"

    // Turns the page as the arrows do; nothing beyond the range.
    void turnPage(int delta);
    // The rectangle of a day's cell, in the calendar's coordinates; empty when not shown.
    QRect dayRect(QDate day) const;
    bool isPickable(QDate day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    class Body;
    void renderHeader();

    const st::MonthCalendarStyle *m_style;
    Options m_options;
    QDate m_focused;
    std::optional<QDate> m_selected;
    QDate m_today;
    Format m_format = Format::Month;
    DuruvavButton *m_previous;
    DuruvavButton *m_next;
    QLabel *m_title;
    DuruvavSegmented *m_formats = nullptr;
    Body *m_body;
};

} // namespace brisq::app
