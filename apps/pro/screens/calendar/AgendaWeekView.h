#pragma once

#include "apps/pro/widgets/duruvav/DuruvavChoiceRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace brisq::app {

class DuruvavDesktopHeader;
class DuruvavSegmented;
class LoadErrorView;

// What the week page shows, already in the grid's terms.
struct AgendaWeekState {
    QList<QDate> days;
    QDate today;
    QDate selectedDay;
    QString title; // the week's dates
    QList<DuruvavChoice> providers; // empty: no provider filter
    QString selectedProvider;
    QList<DuruvavChoice> services; // empty: no service filter
    QString selectedService;
    QMap<QDate, QList<DuruvavGridEvent>> blocks;
    QSet<QDate> closedDays;
    int startHour = 8;
    int endHour = 20;
    bool loadFailed = false;
    bool canAddAppointment = false; // the "Nouveau RDV" action shows
};

// The agenda's week page, without data of its own: the header (the week's dates, previous,
// today and next), the provider and service rows, and the hour grid of the week, or the
// connection-lost view with a retry. The screen hands it a state and the actions.
class AgendaWeekView : public QWidget {
public:
    struct Actions {
        std::function<void(int weeks)> onShift; // -1, +1; 0: back to today
        std::function<void(QDate)> onDayTap;
        std::function<void(QString)> onProvider;
        std::function<void(QString)> onService;
        std::function<void()> onRetry;
        std::function<void()> onNewAppointment;
    };

    explicit AgendaWeekView(Actions actions, QWidget *parent = nullptr);

    void render(const AgendaWeekState &state);
    DuruvavTimeGrid *grid() const { return m_grid; }

private:
    void renderFilters(const AgendaWeekState &state);

    Actions m_actions;
    DuruvavDesktopHeader *m_header = nullptr;
    QWidget *m_newAppointment = nullptr;
    QWidget *m_filters = nullptr;
    DuruvavSegmented *m_providerRow = nullptr;
    DuruvavSegmented *m_serviceRow = nullptr;
    QStackedWidget *m_body = nullptr;
    DuruvavTimeGrid *m_grid = nullptr;
    LoadErrorView *m_error = nullptr;
    QList<DuruvavChoice> m_shownProviders;
    QList<DuruvavChoice> m_shownServices;
};

} // namespace brisq::app
