#pragma once

#include "shared_lib/booking/OpeningHours.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace brisq::app {
class DuruvavButton;
class DuruvavToggle;
class TimeTile;
} // namespace brisq::app

namespace brisq::app::availability {

// One weekday of the opening-hours sheet: a header (chevron, day name, summary, open switch)
// that expands the panel, and when expanded and open the opening and closing tiles, the
// breaks block and "Appliquer à tous les jours ouverts". It shows what it is given and reports
// taps; the sheet owns the week.
class OpeningHoursDayPanel : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> toggleExpanded;
        std::function<void(bool open)> setOpen;
        std::function<void(bool opening)> pickTime; // opening or closing time
        std::function<void(int index, bool start)> pickBreakTime;
        std::function<void(int index)> removeBreak;
        std::function<void()> addBreak;
        std::function<void()> applyToOpenDays;
    };

    OpeningHoursDayPanel(int dayIndex, Actions actions, QWidget *parent = nullptr);

    void render(const shared::DayOpening &day, bool expanded);

    QWidget *header() const { return m_header; }
    DuruvavToggle *openSwitch() const { return m_switch; }
    QLabel *summaryLabel() const { return m_summary; }
    TimeTile *openingTile() const { return m_opening; } // null while collapsed or closed
    TimeTile *closingTile() const { return m_closing; }
    QWidget *breaksBlock() const { return m_breaks; } // null while collapsed or closed
    DuruvavButton *addBreakButton() const { return m_addBreak; }
    DuruvavButton *applyButton() const { return m_apply; }
    QList<TimeTile *> breakTiles() const; // start and end of each break, in list order

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBody(const shared::DayOpening &day);
    QWidget *buildBreaks(const shared::DayOpening &day);
    void applyColors();

    int m_dayIndex;
    Actions m_actions;
    bool m_closed = false;
    bool m_expanded = false;
    QWidget *m_header;
    QLabel *m_chevron;
    QLabel *m_title;
    QLabel *m_summary;
    DuruvavToggle *m_switch;
    QWidget *m_body = nullptr;
    TimeTile *m_opening = nullptr;
    TimeTile *m_closing = nullptr;
    QWidget *m_breaks = nullptr;
    DuruvavButton *m_addBreak = nullptr;
    DuruvavButton *m_apply = nullptr;
    QVBoxLayout *m_column;
};

} // namespace brisq::app::availability
