/*
 * Lays out the compact agenda: a side column (header with title and buttons, provider and service
 * chips, month calendar) inside a scroll area, a divider, and the day's pane with its header and
 * appointment list, plus an optional floating add button. Orientation is decided on each resize,
 * landscape when wider than tall, and arrange() then flips the main direction, moves the chips and
 * swaps which buttons show. render() keeps the last state so a language change or a new
 * orientation can redraw from it. The share and help buttons and the add button exist only when
 * their action is set, so they are null-checked wherever used.
 */
#include "apps/pro/screens/calendar/AgendaCompactView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/calendar/AgendaFilterRow.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/widgets/common/CardBox.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

namespace brisq::app {

namespace {

// The style shared by every widget in this file.
const st::AgendaStyle &s = st::agenda;

// A line in the border colour.
CardBox *rule(QWidget *parent)
{
    // Callers fix its width or height to s.rule, which makes it a vertical or horizontal line.
    return new CardBox(&AppThemeColors::border, KitColor(), 0, 0, 0, parent);
}

} // namespace

// The side's scroll area. Taller than wide, it asks for the height of its parts (the area's
// own hint is capped) and may shrink below it: a low window scrolls the side instead of
// growing.
class AgendaCompactView::SideScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    // 0: the scroll area's own hint.
    void setNaturalHeight(int height)
    {
        // Capping the maximum at the natural height stops the side from growing past its parts,
        // while it can still shrink and scroll; 0 lifts the cap.
        m_naturalHeight = height;
        setMaximumHeight(height > 0 ? height : QWIDGETSIZE_MAX);
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        QSize hint = QScrollArea::sizeHint();
        if (m_naturalHeight > 0)
            hint.setHeight(m_naturalHeight);
        return hint;
    }

private:
    int m_naturalHeight = 0;
};

// Builds every part once; later calls only show, hide, move or refill them.
AgendaCompactView::AgendaCompactView(AgendaActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("agendaCompact"));
    m_main = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_main->setContentsMargins(0, 0, 0, 0);
    m_main->setSpacing(0);

    // The side: the header, the calendar, the filters.
    m_side = new SideScroll(this);
    m_side->setFrameShape(QFrame::NoFrame);
    m_side->setWidgetResizable(true);
    m_side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *side = new QWidget;
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);

    m_header = new QWidget(side);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(s.compactHeader);
    m_title = cardText(QStringLiteral("Agenda"), s.compactTitle, &AppThemeColors::textPrimary,
                       m_header);
    m_title->setWordWrap(false);
    header->addWidget(m_title, 1);
    // Always created but shown only in landscape, where arrange() hides the header share instead.
    m_today = new DuruvavButton(st::ghostButton, KitIcon::Today, {}, m_header);
    m_today->setObjectName(QStringLiteral("agendaToday"));
    connect(m_today, &QAbstractButton::clicked, this, [this] { m_actions.onToday(); });
    header->addWidget(m_today);
    if (m_actions.onShare) {
        m_share = new DuruvavButton(st::ghostButton, KitIcon::Calendar, {}, m_header);
        m_share->setObjectName(QStringLiteral("agendaShare"));
        connect(m_share, &QAbstractButton::clicked, this, [this] { m_actions.onShare(); });
        header->addWidget(m_share);
    }
    if (m_actions.onHelp) {
        m_help = replayHelpButton(m_header);
        m_help->setObjectName(QStringLiteral("agendaHelp"));
        connect(m_help, &QAbstractButton::clicked, this, [this] { m_actions.onHelp(); });
        header->addWidget(m_help);
    }
    sideColumn->addWidget(m_header);

    m_filters = new QWidget(side);
    auto *filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, s.filtersBottom);
    filters->setSpacing(0);
    m_providers = new AgendaFilterRow(KitIcon::Person, m_actions.onProviderChip, m_filters);
    m_providers->setObjectName(QStringLiteral("agendaProviderChips"));
    m_services = new AgendaFilterRow(KitIcon::Receipt, m_actions.onService, m_filters);
    m_services->setObjectName(QStringLiteral("agendaServiceChips"));
    filters->addWidget(m_providers);
    filters->addWidget(m_services);

    auto *calendarBox = new QWidget(side);
    auto *calendarColumn = new QVBoxLayout(calendarBox);
    calendarColumn->setContentsMargins(s.calendarPadding);
    // The calendar's day taps, page changes and format changes go straight to the screen's
    // actions.
    m_calendar = new AgendaMonthCalendar({.onDayTap = m_actions.onDayTap,
                                          .onPage = m_actions.onPage,
                                          .onFormat = m_actions.onFormat},
                                         true, calendarBox);
    calendarColumn->addWidget(m_calendar);
    // The column starts as header, filters, calendar box, stretch; arrange() counts on that order
    // when it moves the filters.
    sideColumn->addWidget(m_filters);
    sideColumn->addWidget(calendarBox);
    // In landscape the side is taller than its parts, and the stretch keeps them at the top.
    sideColumn->addStretch(1);
    m_side->setWidget(side);
    m_main->addWidget(m_side);

    m_divider = rule(this);
    m_divider->setFixedWidth(s.rule);
    m_main->addWidget(m_divider);

    // The day's pane: its header (landscape) and its list.
    m_listPane = new QWidget(this);
    auto *listColumn = new QVBoxLayout(m_listPane);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    m_dayHeader = new QWidget(m_listPane);
    auto *dayRow = new QHBoxLayout(m_dayHeader);
    dayRow->setContentsMargins(s.dayHeaderPadding);
    auto *dayTexts = new QVBoxLayout;
    m_dayTitle = cardText({}, s.dayTitle, &AppThemeColors::textPrimary, m_dayHeader);
    m_dayTitle->setObjectName(QStringLiteral("agendaDayTitle"));
    m_dayCount = cardText({}, s.dayCount, &AppThemeColors::textSecondary, m_dayHeader);
    m_dayCount->setObjectName(QStringLiteral("agendaDayCount"));
    dayTexts->addWidget(m_dayTitle);
    dayTexts->addWidget(m_dayCount);
    dayRow->addLayout(dayTexts, 1);
    if (m_actions.onShare) {
        m_dayShare = new DuruvavButton(st::ghostButton, KitIcon::Calendar, {}, m_dayHeader);
        connect(m_dayShare, &QAbstractButton::clicked, this, [this] { m_actions.onShare(); });
        dayRow->addWidget(m_dayShare);
    }
    listColumn->addWidget(m_dayHeader);
    auto *dayRule = rule(m_listPane);
    dayRule->setFixedHeight(s.rule);
    listColumn->addWidget(dayRule);
    m_list = new AgendaDayList(m_actions.onOpen, m_actions.onRetry, m_listPane);
    listColumn->addWidget(m_list, 1);
    // Stretch 1 gives the day's pane whatever the side and the divider leave, across or down.
    m_main->addWidget(m_listPane, 1);

    if (m_actions.onNewAppointment) {
        m_fab = new DuruvavSkyFab(KitIcon::Plus, {}, this);
        m_fab->setObjectName(QStringLiteral("agendaAdd"));
        connect(m_fab, &QAbstractButton::clicked, this, [this] { m_actions.onNewAppointment(); });
        // Not in any layout: resizeEvent places it, and it stays hidden until a state allows
        // adding.
        m_fab->hide();
    }
    AppLocalizationsX::onLanguageChanged(this, [this] { renderTexts(); });
    arrange();
}

void AgendaCompactView::renderTexts()
{
    // Relabels first, then redraws the kept state so the locale-formatted day title and count
    // follow the new language; before the first render only the labels change.
    m_today->setLabel(common::todayLabel());
    for (DuruvavButton *share : {m_share, m_dayShare}) {
        if (share)
            share->setLabel(common::shareLabel());
    }
    if (m_fab)
        m_fab->setAccessibleName(common::newAppointmentLabel());
    if (m_state)
        render(*m_state);
}

void AgendaCompactView::render(const AgendaCompactState &state)
{
    // Kept so renderTexts, arrange and portraitSideHeight can reuse it later.
    m_state = state;
    m_calendar->display(state.calendar);
    m_providers->render(state.providers, state.selectedProvider);
    m_services->render(state.services, state.selectedService);
    m_providers->setVisible(!state.providers.isEmpty());
    m_services->setVisible(!state.services.isEmpty());
    // The whole filter block hides when neither row has chips, so its bottom margin leaves no gap.
    m_filters->setVisible(!state.providers.isEmpty() || !state.services.isEmpty());
    m_list->render(state.list);

    if (state.list.day) {
        QString title = AppLocalizationsX::formatDate(*state.list.day, QStringLiteral("EEEE d MMMM"));
        // Some locales give a lowercase weekday, e.g. "lundi 3 mars" becomes "Lundi 3 mars".
        if (!title.isEmpty())
            title[0] = title[0].toUpper();
        m_dayTitle->setText(title);
        m_dayCount->setText(AppLocalizationsX::l10n().agendaAppointmentCount(
            agenda::activeCount(state.list.appointments)));
        // The count is hidden while the day is still loading, since it would count a list not yet
        // read.
        m_dayCount->setVisible(!state.list.loading);
    }
    m_dayHeader->setVisible(m_landscape && state.list.day.has_value());
    if (m_fab) {
        m_fab->setVisible(state.mayAdd);
        // Raised again so panes shown later never cover the button.
        m_fab->raise();
    }
    if (!m_landscape)
        m_side->setNaturalHeight(portraitSideHeight());
}

int AgendaCompactView::portraitSideHeight() const
{
    // Measured from the parts (the calendar's rows follow its page at once), not from the
    // layout, whose cached hint lags one page behind.
    const bool filters = m_state && (!m_state->providers.isEmpty() || !m_state->services.isEmpty());
    int filterRows = 0;
    if (m_state)
        filterRows = int(!m_state->providers.isEmpty()) + int(!m_state->services.isEmpty());
    // E.g. a 56-high header, one chip row of 40 plus a bottom of 8, calendar padding 12 and 12,
    // and a 300-high calendar give 428.
    return m_header->sizeHint().height() +
           (filters ? filterRows * s.filterRowHeight + s.filtersBottom : 0) +
           s.calendarPadding.top() + s.calendarPadding.bottom() + m_calendar->sizeHint().height();
}

void AgendaCompactView::arrange()
{
    // Runs from the constructor and each time resizeEvent sees the orientation flip.
    m_main->setDirection(m_landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_title->setFont(m_landscape ? s.landscapeTitle.font() : s.compactTitle.font());
    m_today->setVisible(m_landscape);
    // Landscape shares from the day's header.
    if (m_share)
        m_share->setVisible(!m_landscape);
    m_divider->setVisible(m_landscape);
    if (m_landscape) {
        // Dropping the cap lets the side fill the full height beside the list.
        m_side->setNaturalHeight(0);
        m_side->setFixedWidth(s.landscapePane);
    } else {
        // Undoes the fixed landscape width so the side can span the portrait width.
        m_side->setMinimumWidth(0);
        m_side->setMaximumWidth(QWIDGETSIZE_MAX);
        m_side->setNaturalHeight(portraitSideHeight());
    }
    // Portrait: the chips above the calendar; landscape: under it.
    auto *sideColumn = static_cast<QVBoxLayout *>(m_side->widget()->layout());
    sideColumn->removeWidget(m_filters);
    // With the filters removed the column is header, calendar box, stretch: index 1 lands before
    // the calendar, index 2 after it and before the stretch.
    sideColumn->insertWidget(m_landscape ? 2 : 1, m_filters);
    // Also set here because a flip in orientation does not call render.
    m_dayHeader->setVisible(m_landscape && m_state && m_state->list.day.has_value());
}

void AgendaCompactView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A square view counts as portrait.
    const bool landscape = width() > height();
    if (landscape != m_landscape) {
        m_landscape = landscape;
        arrange();
    }
    if (m_fab) {
        const QSize fab = m_fab->sizeHint();
        // Bottom-right corner inset by fabMargin, e.g. a width of 400, a button 56 wide and a
        // margin of 16 give x = 328.
        m_fab->setGeometry(width() - fab.width() - s.fabMargin,
                           height() - fab.height() - s.fabMargin, fab.width(), fab.height());
        m_fab->raise();
    }
}

} // namespace brisq::app
