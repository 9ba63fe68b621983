#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace brisq::app {

// The colours of one block: its fill, its accent (the left rule, the time line and the
// badge's frame), the title's colour and the colour of the subtitle and the badge text.
struct DuruvavEventTone {
    QColor background;
    QColor accent;
    QColor text;
    QColor secondaryText;

    // The neutral tone of the theme in force (cancelled appointments, unavailability).
    static DuruvavEventTone neutral();
    // The tone of a provider in the cycle green, gold, blue (by the index's absolute value).
    static DuruvavEventTone provider(int index);
    bool operator==(const DuruvavEventTone &) const = default;
};

// One block of the grid: an appointment or an unavailability period.
struct DuruvavGridEvent {
    QDateTime start; // its wall clock is read in the zone it is expressed in
    int durationMinutes = 0;
    QString timeLabel;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> badge; // upper-cased when drawn
    DuruvavEventTone tone;
    bool selected = false;
    bool struckOut = false;      // the title drawn struck through (a cancelled appointment)
    std::function<void()> onTap; // none: the block cannot be opened

    QDateTime end() const { return start.addSecs(qint64(durationMinutes) * 60); }
};

// A block placed in its overlap cluster: its 0-based lane and the lanes the cluster uses.
struct DuruvavLanePlacement {
    DuruvavGridEvent event;
    int lane = 0;
    int laneCount = 1;
};

// Places blocks that overlap in time side by side: sorted by start (the caller's list keeps
// its order), each block takes the lowest lane free at its start; a cluster ends where no
// block of it runs any longer, and each block learns how many lanes its cluster used. Blocks
// that only touch (one ends as the next starts) do not overlap.
QList<DuruvavLanePlacement> packLanes(const QList<DuruvavGridEvent> &events);

// The rectangle of a block in a day column `columnWidth` wide whose rows start at
// `startHour` and count `hours`: placed by its local start time, at least the minimum height,
// never above the top or starting in the grid's last minimum height, never taller than the
// grid; its lane's share of the usable width, less the gap at its right.
QRectF timeGridBlockRect(const QDateTime &start, int durationMinutes, int lane, int laneCount,
                         int startHour, int hours, double columnWidth,
                         const st::TimeGridStyle &style = st::timeGrid);

// The agenda's hour grid: a header row with each day's weekday and number (today tinted, the
// selected day's number in the sky square), a gutter of hour labels, and per day a column of
// hour rows with the day's blocks laid over them, overlapping ones side by side. A closed day
// is greyed with the closed label, and its blocks (bookings made before the closure) lie over
// it. Each day column paints its blocks
// itself (no widget per block: a month holds thousands) and answers for them: clicks, the
// pointing hand, the keyboard focus and accessibility. The grid knows nothing of
// appointments: the caller hands it the days, the hours and what to ask about each day, and
// calls setOptions again whenever its state changes. The body scrolls vertically and opens at
// the first hour.
class DuruvavTimeGrid : public QWidget {
public:
    struct Options {
        QList<QDate> days; // the columns, left to right
        int startHour = 8; // the first row
        int endHour = 20;  // the hour at which the grid ends (excluded)
        std::function<QString(QDate)> weekdayLabel;
        std::function<QString(QDate)> dayLabel;
        std::function<bool(QDate)> isClosed;
        std::function<bool(QDate)> isToday;
        std::function<bool(QDate)> isSelected;
        std::function<QList<DuruvavGridEvent>(QDate)> eventsFor;
        std::function<void(QDate)> onDayTap;
        QString closedLabel;
    };

    explicit DuruvavTimeGrid(Options options, QWidget *parent = nullptr,
                             const st::TimeGridStyle &style = st::timeGrid);

    // Builds the header and the columns again from the options.
    void setOptions(Options options);
    const Options &options() const { return m_options; }

    // A block as a user meets it: the day column it is painted in, its rectangle there (empty
    // until the column is laid out, or when the column is too narrow for it), the name
    // accessibility reads (its time and title) and whether a click opens something.
    struct BlockArea {
        QWidget *column = nullptr;
        QRect rect;
        QString name;
        bool tappable = false;
    };
    // The blocks of the open days, column by column, each column's in the order they are
    // drawn (the last on top where they overlap).
    QList<BlockArea> blockAreas() const;

    // endHour − startHour, kept within 1..24.
    int hourCount() const;
    QScrollArea *body() const { return m_body; }

private:
    void rebuild();

    const st::TimeGridStyle *m_style;
    Options m_options;
    QWidget *m_header = nullptr;
    QScrollArea *m_body = nullptr;
};

} // namespace brisq::app
