#pragma once

#include "apps/pro/screens/calendar/AgendaRules.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace brisq::app {

class LoadErrorView;
class SectionRule;

// What the day list shows.
struct DayListState {
    std::optional<QDate> day; // none: the prompt to pick one
    QVariantList appointments; // of the day, in start order
    bool loading = false;
    bool loadFailed = false;
    agenda::Viewer viewer;
    QMap<QString, int> unread;
    QDateTime now; // the salon's wall clock

    bool operator==(const DayListState &) const = default;
};

// The selected day's appointments as a timeline: a heading with the day and its count, then
// one card per appointment (painted whole, kept from one render to the next), group bookings
// (same service, same start) gathered in one card with a row per participant; the next
// appointment stands out. While loading a shimmering
// placeholder replaces it; a failed load with nothing to show offers a retry; an empty day
// says so. Tapping an appointment runs the open action with its map.
class AgendaDayList : public QWidget {
    Q_OBJECT
public:
    AgendaDayList(std::function<void(QVariantMap)> onOpen, std::function<void()> onRetry,
                  QWidget *parent = nullptr);

    void render(const DayListState &state);
    // The widget shown: prompt, shimmer, error, empty or the list.
    QWidget *shown() const;
    QWidget *cards() const { return m_cards; }

private:
    void rebuildCards(const DayListState &state);
    QWidget *groupCard(const QVariantList &block, bool last, const DayListState &state);
    // Takes an entry out of the list for good.
    void retire(QWidget *entry);

    std::function<void(QVariantMap)> m_onOpen;
    QStackedWidget *m_pages;
    QLabel *m_prompt;
    QWidget *m_shimmer;
    LoadErrorView *m_error;
    QLabel *m_empty;
    QScrollArea *m_scroll;
    QWidget *m_cards = nullptr; // the heading and the entries, made at the first day shown
    QVBoxLayout *m_column = nullptr;
    SectionRule *m_heading = nullptr;
    QList<QWidget *> m_entries; // in the list's order
    QDate m_cardsDay;           // whose entries they are
    std::optional<DayListState> m_rendered;
};

} // namespace brisq::app
