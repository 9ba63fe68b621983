/*
 * Builds the desktop week agenda: a header with previous, today, next and new-appointment buttons,
 * an optional column of filter rows, and a stacked body that shows either the time grid or a load
 * error view. render() takes a whole AgendaWeekState on each call. It sets the title and the
 * button's visibility, updates the filters, then shows the error page or gives the grid fresh
 * options built from the state. User actions are reported through the Actions callbacks given at
 * construction.
 */
#include "apps/pro/screens/calendar/AgendaWeekView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavSegmented.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

QString weekdayOf(QDate day)
{
    // A trailing period is removed from the abbreviated weekday, so "mar." becomes "mar".
    QString name = AppLocalizationsX::formatDate(day, QStringLiteral("EEE"));
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

// Replaces a choice row when its choices changed; the selection follows either way.
DuruvavSegmented *updatedRow(DuruvavSegmented *row, QList<DuruvavChoice> &shown,
                             const QList<DuruvavChoice> &choices, const QString &selected,
                             QVBoxLayout *column, const std::function<void(QString)> &onChange,
                             QWidget *parent)
{
    // Choices are the same when the counts match and each value and label matches in order. A
    // change of selection alone never rebuilds the row.
    const bool same = shown.size() == choices.size() &&
                      std::equal(shown.cbegin(), shown.cend(), choices.cbegin(),
                                 [](const DuruvavChoice &a, const DuruvavChoice &b) {
                                     return a.value == b.value && a.label == b.label;
                                 });
    if (row && same) {
        row->setSelected(selected);
        return row;
    }
    // Deleting a null row does nothing. The new choices are recorded even when empty, and empty
    // choices leave no row.
    delete row;
    shown = choices;
    if (choices.isEmpty())
        return nullptr;
    auto *fresh = new DuruvavSegmented(choices, selected, parent);
    // The connection uses the parent as its context, so it ends when the parent is destroyed.
    QObject::connect(fresh, &DuruvavChoiceRow::changed, parent,
                     [onChange](const QString &value) { onChange(value); });
    // A fresh row is appended at the end of the column; renderFilters puts the provider row back
    // at the top.
    column->addWidget(fresh);
    return fresh;
}

} // namespace

AgendaWeekView::AgendaWeekView(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *previous = new DuruvavButton(st::iconButton, KitIcon::ArrowBack, {}, this);
    auto *today = new DuruvavButton(
        st::ghostButton, KitIcon::Today,
        pickText(QStringLiteral("Aujourd'hui"), QStringLiteral("Hoy")), this);
    auto *next = new DuruvavButton(st::iconButton, KitIcon::ChevronRight, {}, this);
    previous->setObjectName(QStringLiteral("agendaPrevious"));
    today->setObjectName(QStringLiteral("agendaToday"));
    next->setObjectName(QStringLiteral("agendaNext"));
    // Shift -1 goes to the previous range, 0 to today and 1 to the next range.
    connect(previous, &QAbstractButton::clicked, this, [this] { m_actions.onShift(-1); });
    connect(today, &QAbstractButton::clicked, this, [this] { m_actions.onShift(0); });
    connect(next, &QAbstractButton::clicked, this, [this] { m_actions.onShift(1); });

    auto *add = new DuruvavButton(st::actionButton, KitIcon::Plus,
                                  pickText(QStringLiteral("Nouveau RDV"), QStringLiteral("Nueva cita")),
                                  this);
    add->setObjectName(QStringLiteral("agendaNewAppointment"));
    // The button stays hidden until a state allows adding an appointment.
    add->hide();
    connect(add, &QAbstractButton::clicked, this, [this] {
        // This callback may be empty, so it is checked before the call; the other callbacks are
        // called without a check.
        if (m_actions.onNewAppointment)
            m_actions.onNewAppointment();
    });
    m_newAppointment = add;

    DuruvavDesktopHeader::Options header;
    header.eyebrow = pickText(QStringLiteral("Calendrier"), QStringLiteral("Agenda"));
    header.actions = {previous, today, next, add};
    m_header = new DuruvavDesktopHeader(header, this);
    column->addWidget(m_header);

    m_filters = new QWidget(this);
    auto *filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(st::agenda.filtersPadding);
    filters->setSpacing(st::agenda.filtersGap);
    // The filters stay hidden until at least one filter row exists.
    m_filters->hide();
    column->addWidget(m_filters);

    m_body = new QStackedWidget(this);
    // The grid starts with empty options until the first render.
    m_grid = new DuruvavTimeGrid({}, m_body);
    m_error = new LoadErrorView([this] { m_actions.onRetry(); }, false, m_body);
    m_body->addWidget(m_grid);
    m_body->addWidget(m_error);
    column->addWidget(m_body, 1);
}

void AgendaWeekView::render(const AgendaWeekState &state)
{
    m_header->setTitle(pickText(QStringLiteral("Calendrier"), QStringLiteral("Agenda")),
                       state.title, {});
    m_newAppointment->setVisible(state.canAddAppointment);
    renderFilters(state);
    // On a failed load the grid's options are left as they were, and only the error page is shown.
    if (state.loadFailed) {
        m_body->setCurrentWidget(m_error);
        return;
    }
    m_body->setCurrentWidget(m_grid);
    // Each lambda captures a copy of its part of the state, so the grid can read it after render
    // returns.
    m_grid->setOptions({
        .days = state.days,
        .startHour = state.startHour,
        .endHour = state.endHour,
        .weekdayLabel = weekdayOf,
        .dayLabel = [](QDate day) { return QString::number(day.day()); },
        .isClosed = [closed = state.closedDays](QDate day) { return closed.contains(day); },
        .isToday = [today = state.today](QDate day) { return day == today; },
        .isSelected = [selected = state.selectedDay](QDate day) { return day == selected; },
        .eventsFor = [blocks = state.blocks](QDate day) { return blocks.value(day); },
        .onDayTap = m_actions.onDayTap,
        .closedLabel = pickText(QStringLiteral("Fermé"), QStringLiteral("Cerrado")),
    });
}

void AgendaWeekView::renderFilters(const AgendaWeekState &state)
{
    // This is the QVBoxLayout the constructor set on the filters widget.
    auto *column = static_cast<QVBoxLayout *>(m_filters->layout());
    m_providerRow = updatedRow(m_providerRow, m_shownProviders, state.providers,
                               state.selectedProvider, column, m_actions.onProvider, m_filters);
    m_serviceRow = updatedRow(m_serviceRow, m_shownServices, state.services, state.selectedService,
                              column, m_actions.onService, m_filters);
    // Moved to index 0 so the provider row stays above the service row even when it was rebuilt
    // after an existing service row.
    if (m_providerRow)
        column->insertWidget(0, m_providerRow);
    // The filter panel is shown when either row exists.
    m_filters->setVisible(m_providerRow || m_serviceRow);
}

} // namespace brisq::app
