/*
 * Builds and drives the desktop agenda screen. The constructor lays out three parts: a header with
 * navigation, the view switch and optional share and new-appointment buttons; a stacked body
 * holding the hour grid, the scrolling month page and the load-error view; and a fixed-width side
 * stack whose first page is the provider legend. Button clicks only forward to the callbacks in
 * m_actions. The owner answers by calling render with a fresh AgendaDesktopState, which picks the
 * body page and passes the side panel to renderAside. resizeEvent hides or shows that side panel
 * by width.
 */
#include "apps/pro/screens/calendar/AgendaDesktopView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/calendar/AgendaTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/calendar/AgendaDetailPanel.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

const st::AgendaStyle &s = st::agenda;
using View = CalendarController::View;

// Encodes a view as its enum's integer in text, the value the segmented switch stores; the changed
// handler turns it back with View(value.toInt()), so both ends depend on this encoding.
QString viewValue(View view)
{
    return QString::number(int(view));
}

// A plain surface of one colour.
CardBox *fill(QColor AppThemeColors::*role, QWidget *parent)
{
    return new CardBox(role, KitColor(), 0, 0, 0, parent);
}

} // namespace

// The help, share and new-appointment buttons are created only when their callback is set, so
// their pointers stay null otherwise and each later use checks them.
AgendaDesktopView::AgendaDesktopView(AgendaActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("agendaDesktop"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The navigation beside the title.
    auto *nav = new QWidget(this);
    auto *navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    navRow->setSpacing(s.navGap);
    m_previous = new DuruvavButton(st::iconButton, KitIcon::ArrowBack, {}, nav);
    m_previous->setObjectName(QStringLiteral("agendaPrevious"));
    m_range = new ElidedLabel(nav);
    m_range->setObjectName(QStringLiteral("agendaRange"));
    m_range->setFont(s.rangeTitle.font());
    m_range->setMinimumWidth(s.navTitleMinWidth);
    m_next = new DuruvavButton(st::iconButton, KitIcon::ChevronRight, {}, nav);
    m_next->setObjectName(QStringLiteral("agendaNext"));
    m_today = new DuruvavButton(st::ghostButton, KitIcon::Today, {}, nav);
    m_today->setObjectName(QStringLiteral("agendaToday"));
    navRow->addWidget(m_previous);
    navRow->addWidget(m_range, 1);
    navRow->addWidget(m_next);
    navRow->addWidget(m_today);
    if (m_actions.onHelp) {
        m_help = replayHelpButton(nav);
        m_help->setObjectName(QStringLiteral("agendaHelp"));
        connect(m_help, &QAbstractButton::clicked, this, [this] { m_actions.onHelp(); });
        navRow->addWidget(m_help);
    }
    // Previous and next send steps of -1 and 1; how far a step moves is up to onShift.
    connect(m_previous, &QAbstractButton::clicked, this, [this] { m_actions.onShift(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_actions.onShift(1); });
    connect(m_today, &QAbstractButton::clicked, this, [this] { m_actions.onToday(); });

    // The view switch (built again in each language), sharing and the new appointment.
    auto *views = new QWidget(this);
    auto *viewsRow = new QHBoxLayout(views);
    viewsRow->setContentsMargins(0, 0, 0, 0);
    // The views container is always the first header action; share and new appointment follow in
    // that order when present. The segmented control itself is put into the container on each
    // language change.
    QList<QWidget *> headerActions{views};
    if (m_actions.onShare) {
        m_share = new DuruvavButton(st::ghostButton, KitIcon::Calendar, {}, this);
        m_share->setObjectName(QStringLiteral("agendaShare"));
        connect(m_share, &QAbstractButton::clicked, this, [this] { m_actions.onShare(); });
        headerActions.append(m_share);
    }
    if (m_actions.onNewAppointment) {
        m_new = new DuruvavButton(st::actionButton, KitIcon::Plus, {}, this);
        m_new->setObjectName(QStringLiteral("agendaNewAppointment"));
        connect(m_new, &QAbstractButton::clicked, this, [this] { m_actions.onNewAppointment(); });
        headerActions.append(m_new);
    }
    DuruvavDesktopHeader::Options header;
    header.beside = nav;
    header.actions = headerActions;
    header.narrowWidth = s.narrowHeader;
    m_header = new DuruvavDesktopHeader(header, this);
    column->addWidget(m_header);

    // The body and the side panel.
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    column->addLayout(row, 1);
    m_body = new QStackedWidget(this);
    m_grid = new DuruvavTimeGrid({}, m_body);
    // The month scrolls as a whole when the window is too low for the calendar and a useful
    // part of the day's list; otherwise the list scrolls on its own under the calendar.
    QScrollArea *monthScroll = sheetScrollArea(m_body);
    auto *month = fill(&AppThemeColors::surface, nullptr);
    monthScroll->setWidget(month);
    m_month = monthScroll;
    QVBoxLayout *monthColumn = month->column();
    monthColumn->setContentsMargins(s.calendarPadding);
    monthColumn->setSpacing(0);
    m_calendar = new AgendaMonthCalendar({.onDayTap = m_actions.onDayTap,
                                          .onPage = m_actions.onPage,
                                          .onFormat = m_actions.onFormat},
                                         false, month);
    m_list = new AgendaDayList(m_actions.onOpen, m_actions.onRetry, month);
    m_list->setMinimumHeight(s.monthListMinHeight);
    monthColumn->addWidget(m_calendar);
    monthColumn->addWidget(m_list, 1);
    m_error = new LoadErrorView(m_actions.onRetry, false, m_body);
    m_error->setObjectName(QStringLiteral("agendaError"));
    // Pages are added as grid, month, error; render switches by widget, not by index.
    m_body->addWidget(m_grid);
    m_body->addWidget(m_month);
    m_body->addWidget(m_error);
    row->addWidget(m_body, 1);

    m_asideLine = fill(&AppThemeColors::border, this);
    m_asideLine->setFixedWidth(s.rule);
    row->addWidget(m_asideLine);
    m_aside = new QStackedWidget(this);
    m_aside->setObjectName(QStringLiteral("agendaAside"));
    m_aside->setFixedWidth(s.asideWidth);
    // A long list of providers scrolls.
    QScrollArea *legendScroll = sheetScrollArea(m_aside);
    CardBox *asideFill = fill(&AppThemeColors::surface, nullptr);
    m_legend = new AgendaLegend(m_actions.onProvider, asideFill);
    asideFill->column()->addWidget(m_legend);
    legendScroll->setWidget(asideFill);
    // The legend scroll is page 0 of the aside, which renderAside returns to with
    // setCurrentIndex(0); detail panels are always added after it.
    m_aside->addWidget(legendScroll);
    row->addWidget(m_aside);

    // On each language change the switch is deleted and rebuilt with the new labels, selecting
    // m_view from the last render so the choice survives; on the first run m_views is null and the
    // delete does nothing.
    AppLocalizationsX::onLanguageChanged(this, [this, views, viewsRow] {
        delete m_views;
        m_views = new DuruvavSegmented({{viewValue(View::Day), agendatext::dayViewLabel()},
                                        {viewValue(View::Week), common::weekLabel()},
                                        {viewValue(View::Month), common::monthLabel()}},
                                       viewValue(m_view), views);
        m_views->setObjectName(QStringLiteral("agendaViews"));
        viewsRow->addWidget(m_views);
        connect(m_views, &DuruvavChoiceRow::changed, this,
                [this](const QString &value) { m_actions.onView(View(value.toInt())); });
        renderTexts();
    });
}

// Rewrites every translated label, with null checks for the buttons that exist only with their
// callbacks. Clearing m_shownDetail makes the next renderAside see a change and build the detail
// panel again.
void AgendaDesktopView::renderTexts()
{
    m_shownDetail.reset(); // the panel is written again in the new language
    m_header->setTitle({}, QStringLiteral("Agenda"), {});
    m_previous->setToolTip(common::previousLabel());
    m_previous->setAccessibleName(m_previous->toolTip());
    m_next->setToolTip(common::nextLabel());
    m_next->setAccessibleName(m_next->toolTip());
    m_today->setLabel(common::todayLabel());
    if (m_share) {
        m_share->setLabel(agendatext::shareMyAvailabilityLabel());
    }
    if (m_new)
        m_new->setLabel(common::newAppointmentLabel());
}

QWidget *AgendaDesktopView::body() const
{
    return m_body->currentWidget();
}

// The body page follows a fixed priority. A load failure shows the error view whatever the view.
// Month refreshes the calendar and the list. Day or week with keepsGrid only brings the grid
// forward with its options untouched; otherwise the grid options are rebuilt. The aside is
// rendered in every case.
void AgendaDesktopView::render(const AgendaDesktopState &state)
{
    m_view = state.view;
    m_range->setText(state.rangeTitle);
    if (m_views)
        m_views->setSelected(viewValue(state.view));
    // The new-appointment button shows only when the state allows adding.
    if (m_new)
        m_new->setVisible(state.mayAdd);

    if (state.loadFailed) {
        m_body->setCurrentWidget(m_error);
    } else if (state.view == View::Month) {
        m_calendar->display(state.calendar);
        m_list->render(state.list);
        m_body->setCurrentWidget(m_month);
    } else if (state.keepsGrid) {
        m_body->setCurrentWidget(m_grid);
    } else {
        // Each grid callback captures its own copy of the state's set, map or date, since the grid
        // queries them after this state is gone; eventsFor returns an empty list for a day missing
        // from blocks.
        m_grid->setOptions({
            .days = state.days,
            .startHour = state.startHour,
            .endHour = state.endHour,
            .weekdayLabel = agenda::weekdayLabel,
            .dayLabel = [](QDate day) { return QString::number(day.day()); },
            .isClosed = [closed = state.closedDays](QDate day) { return closed.contains(day); },
            .isToday = [today = state.today](QDate day) { return day == today; },
            .isSelected = [selected = state.selectedDay](QDate day) { return day == selected; },
            .eventsFor = [blocks = state.blocks](QDate day) { return blocks.value(day); },
            .onDayTap = m_actions.onDayTap,
            .closedLabel = common::closedLabel(),
        });
        m_body->setCurrentWidget(m_grid);
    }
    renderAside(state);
}

// The legend is refreshed on every call. The detail panel is left alone when the wanted detail
// equals the one last shown and a panel exists for it, or when both are empty.
void AgendaDesktopView::renderAside(const AgendaDesktopState &state)
{
    m_legend->render(state.legend);
    if (state.detail == m_shownDetail && (m_detail || !state.detail))
        return;
    m_shownDetail = state.detail;
    if (!state.detail) {
        if (m_detail) {
            m_aside->removeWidget(m_detail);
            // deleteLater means that if this render runs inside the panel's own button click, the
            // panel is freed only after that signal returns.
            m_detail->deleteLater();
            m_detail = nullptr;
        }
        m_aside->setCurrentIndex(0);
        return;
    }
    // Built again for each render: the selected appointment's map may have changed.
    AgendaDetailPanel *old = m_detail;
    m_detail = new AgendaDetailPanel(state.detail->appointment, state.detail->workerName,
                                     state.detail->unread, state.detail->note, state.zone,
                                     {.onClose = m_actions.onCloseDetail,
                                      .onOpen = m_actions.onOpenDetail},
                                     m_aside);
    m_aside->addWidget(m_detail);
    m_aside->setCurrentWidget(m_detail);
    if (old) {
        m_aside->removeWidget(old);
        old->deleteLater();
    }
}

// The aside and its rule show only when the width is at least s.asideMinWidth. asideChanged fires
// only when that flips; m_showsAside starts true, so a first resize below the threshold emits
// false and a first wide one emits nothing.
void AgendaDesktopView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool shows = width() >= s.asideMinWidth;
    m_aside->setVisible(shows);
    m_asideLine->setVisible(shows);
    if (shows != m_showsAside) {
        m_showsAside = shows;
        Q_EMIT asideChanged(shows);
    }
}

} // namespace brisq::app
