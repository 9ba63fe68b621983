/*
 * Builds and runs the form in which one unavailability rule is made. The constructor lays out
 * either weekday pills (recurring) or two date tiles (punctual), then a full-day switch, two time
 * tiles, an error band and the save button. Every edit writes into m_draft and calls render(),
 * which redraws every tile from the draft and enables the button through canSave(). Pickers run as
 * coroutines guarded by a QPointer. save() checks the draft with shared::ruleProblem, hands it to
 * the caller's Save action, and closes the dialog's layer only when that action answers true.
 */
#include "apps/pro/screens/availability/RuleDialog.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/availability/AvailabilityTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonDay.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/FlowLayout.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/ui/Layer.h"
#include "shared_lib/booking/OpeningHours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::availability {

namespace {

// The date picker's last pickable day is today plus this many days; its first is today or the
// chosen start date.
constexpr int kDaysAhead = 730;
// The times a wheel opens on while no time is chosen: 09:00 and 12:00 for a recurring rule, 13:00
// and 18:00 for a punctual one.
const QTime kRecurringStart(9, 0);
const QTime kRecurringEnd(12, 0);
const QTime kPunctualStart(13, 0);
const QTime kPunctualEnd(18, 0);

QString chooseText()
{
    return availability::chooseLabel();
}

// A chosen time shows as "HH:mm" (14:05 gives "14:05"); no time gives the same "choose"
// placeholder the tiles start with.
QString timeText(const std::optional<QTime> &time)
{
    return time ? time->toString(QStringLiteral("HH:mm")) : chooseText();
}

// An invalid (null) date shows the given placeholder instead of a formatted date.
QString dateText(const QDate &date, const QString &none)
{
    return date.isValid() ? AppLocalizationsX::formatDate(date, QStringLiteral("dd MMM yyyy"))
                          : none;
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(st::font::bodyStrong.font());
    return label;
}

} // namespace

// The time tiles are children of m_times, so hiding m_times hides both; m_fullDay is only built in
// the body, after the day or date row, so it sits below that row in the column.
RuleDialog::RuleDialog(bool recurring, const QString &targetLabel, Save onSave, QWidget *parent)
    : QWidget(parent)
    , m_recurring(recurring)
    , m_save(std::move(onSave))
    , m_fullDay(nullptr)
    , m_times(new QWidget(this))
    , m_startTime(new TimeTile(common::startLabel(), chooseText(), TimeTile::Size::Small, m_times))
    , m_endTime(new TimeTile(QStringLiteral("Fin"), chooseText(), TimeTile::Size::Small, m_times))
    , m_error(new SheetError(QString(), this))
    , m_saveButton(new DuruvavButton(st::actionButton, KitIcon::None, common::saveLabel(), this))
{
    setObjectName(recurring ? QStringLiteral("customRecurringDialog")
                            : QStringLiteral("punctualDialog"));
    // The draft carries the same recurring flag as the dialog; it is the value later passed to
    // ruleProblem and to the Save action.
    m_draft.recurring = recurring;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::availability.dialogPadding);
    column->setSpacing(st::availability.dialogGap);
    auto *title = new QLabel(recurring ? availability::customRecurrencePrefix() + targetLabel
                                       : availability::punctualUnavailabilityPrefix() + targetLabel,
                             this);
    title->setObjectName(QStringLiteral("ruleDialogTitle"));
    title->setFont(st::font::cardTitle.font());
    title->setWordWrap(true);
    column->addWidget(title);

    if (recurring) {
        column->addWidget(captionLabel(availability::affectedDaysLabel(), this));
        auto *days = new QWidget(this);
        auto *flow = new FlowLayout(st::availability.chipGap, st::availability.chipGap, days);
        // Pill i stands for weekdayKeys[i]; render() relies on that index match to mark each pill
        // selected. The key is captured by value, so each pill toggles only its own day.
        for (int i = 0; i < int(shared::weekdayKeys.size()); ++i) {
            auto *pill = new DuruvavPill(weekdayName(i), false, st::pill.font.size, days);
            const QString key(shared::weekdayKeys[i]);
            connect(pill, &QAbstractButton::clicked, this, [this, key] { toggleDay(key); });
            flow->addWidget(pill);
            m_dayPills.append(pill);
        }
        column->addWidget(days);
    } else {
        auto *dates = new QHBoxLayout;
        dates->setSpacing(st::availability.tileGap);
        m_startDate =
            new TimeTile(availability::startDateLabel(), QString(), TimeTile::Size::Large, this);
        m_endDate = new TimeTile(common::endDateLabel(), QString(), TimeTile::Size::Large, this);
        // The picker task is started and dropped; the coroutine itself checks, after its await,
        // that the dialog still exists.
        connect(m_startDate, &QAbstractButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> picking = pickDate(true); });
        connect(m_endDate, &QAbstractButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> picking = pickDate(false); });
        dates->addWidget(m_startDate);
        dates->addWidget(m_endDate);
        column->addLayout(dates);
    }

    // Each flip stores the new state in m_draft.fullDay and re-renders, which shows or hides the
    // time row and re-checks whether saving is possible.
    m_fullDay = new DuruvavSwitchRow({KitIcon::Clock, availability::fullDayLabel(), QString(), true,
                                      [this](bool on) {
                                          m_draft.fullDay = on;
                                          render();
                                      }},
                                     this);
    column->addWidget(m_fullDay);
    auto *times = new QHBoxLayout(m_times);
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(st::availability.tileGap);
    times->addWidget(m_startTime);
    times->addWidget(m_endTime);
    connect(m_startTime, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = pickTime(true); });
    connect(m_endTime, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = pickTime(false); });
    column->addWidget(m_times);
    m_error->setObjectName(QStringLiteral("ruleDialogError"));
    column->addWidget(m_error);
    m_saveButton->setObjectName(QStringLiteral("saveRule"));
    m_saveButton->setFullWidth(true);
    connect(m_saveButton, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    column->addWidget(m_saveButton);
    setThemedTextColor(title, &AppThemeColors::textPrimary);
    // The first render fills in the placeholders and leaves the save button disabled, since an
    // empty draft has neither a day nor a start date.
    render();
}

// Saving needs no save in flight, the "when" part (at least one weekday when recurring, a valid
// start date when punctual) and either a full day or both times. Example: punctual, start date
// set, full day off, only a start time: false. The optional end date is not looked at here; its
// order against the start is left to ruleProblem in save().
bool RuleDialog::canSave() const
{
    const bool when = m_recurring ? !m_draft.days.isEmpty() : m_draft.startDate.isValid();
    return !m_saving && when && (m_draft.fullDay || (m_draft.startTime && m_draft.endTime));
}

// A message counts only while the band is shown to this widget, so a hidden band reads as no
// error.
QString RuleDialog::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->message() : QString();
}

// removeOne returns false when the key was absent, so one call flips the day. Tapping Monday then
// Tuesday gives ["monday", "tuesday"]; tapping Monday again leaves ["tuesday"]. Days stay in the
// order they were tapped.
void RuleDialog::toggleDay(const QString &key)
{
    if (!m_draft.days.removeOne(key))
        m_draft.days.append(key);
    render();
}

// The QPointer is taken before the await so that nothing is written into a dialog destroyed while
// the wheel was open.
QCoro::Task<void> RuleDialog::pickTime(bool start)
{
    QPointer<RuleDialog> self(this);
    const std::optional<QTime> current = start ? m_draft.startTime : m_draft.endTime;
    const QTime fallback = m_recurring ? (start ? kRecurringStart : kRecurringEnd)
                                       : (start ? kPunctualStart : kPunctualEnd);
    const std::optional<QTime> picked = co_await pickTimeWheel(this, current.value_or(fallback));
    // Stops when the dialog is gone or the wheel was cancelled (no value); the draft is then left
    // as it was.
    if (!self || !picked)
        co_return;
    (start ? m_draft.startTime : m_draft.endTime) = *picked;
    render();
}

QCoro::Task<void> RuleDialog::pickDate(bool start)
{
    QPointer<RuleDialog> self(this);
    const QDate today = salonToday(QStringLiteral("RuleDialog"));
    // The start picker always runs from today and opens on today, even when a start date is
    // already set. The end picker runs from the chosen start date (today when there is none) and
    // opens on that first date. Example: today 1 March, start 10 March: the end picker spans 10
    // March to today plus kDaysAhead and opens on 10 March.
    const QDate first = start || !m_draft.startDate.isValid() ? today : m_draft.startDate;
    const QDate initial = start ? today : first;
    const std::optional<QDate> picked =
        co_await app::pickDate(this, initial, first, today.addDays(kDaysAhead));
    if (!self || !picked)
        co_return;
    if (start)
        m_draft.startDate = *picked;
    else
        m_draft.endDate = *picked;
    render();
}

void RuleDialog::render()
{
    // Pills exist only in a recurring dialog; for a punctual one the loop does nothing.
    for (int i = 0; i < m_dayPills.size(); ++i)
        m_dayPills.at(i)->setSelected(m_draft.days.contains(QString(shared::weekdayKeys[i])));
    // m_startDate and m_endDate are created together for punctual dialogs only, so one check
    // covers both. An absent end date shows its own "optional" placeholder.
    if (m_startDate) {
        m_startDate->setValue(dateText(m_draft.startDate, availability::selectLabel()));
        m_endDate->setValue(
            dateText(m_draft.endDate.value_or(QDate()), availability::selectOptionalLabel()));
    }
    // A full-day rule hides the time row but keeps any chosen times in the draft, so switching
    // back shows them again.
    m_times->setVisible(!m_draft.fullDay);
    m_startTime->setValue(timeText(m_draft.startTime));
    m_endTime->setValue(timeText(m_draft.endTime));
    m_saveButton->setEnabled(canSave());
    // The band is shown only while it holds a message; save() sets or clears that message before
    // rendering.
    m_error->setVisible(!m_error->message().isEmpty());
}

// The order matters: refuse an incomplete draft, clear the last message, validate, and only then
// mark the save as running. m_saving makes canSave() false, which disables the button so a second
// tap cannot start another save during the await.
QCoro::Task<void> RuleDialog::save()
{
    if (!canSave())
        co_return;
    m_error->setMessage(QString());
    // A problem such as a window that does not end after it starts, or an end date before the
    // start, is shown in the band and nothing is sent.
    if (const std::optional<shared::RuleProblem> problem = shared::ruleProblem(m_draft)) {
        m_error->setMessage(ruleProblemMessage(*problem));
        render();
        co_return;
    }
    QPointer<RuleDialog> self(this);
    m_saving = true;
    render();
    // The Save action answers whether the rule was stored; on false the dialog stays open with the
    // draft intact, so the user can try again.
    const bool stored = co_await m_save(m_draft);
    // The dialog may have been destroyed during the save; then no member is touched.
    if (!self)
        co_return;
    m_saving = false;
    render();
    if (stored) {
        // The dialog closes by finishing the layer it sits in; when it is in no layer, it stays
        // open.
        if (ui::Layer *layer = ui::Layer::of(this))
            layer->finish();
    }
}

} // namespace brisq::app::availability
