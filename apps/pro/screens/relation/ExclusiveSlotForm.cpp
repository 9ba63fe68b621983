/*
 * Builds a scrolling form that reserves a time slot for an audience: tappable rows for the day,
 * start and end, the audience picker, an opening-delay slider, a notify switch and the reserve
 * button. The day and times are wall-clock values that startInstant and endInstant turn into
 * instants in m_zone, and canCreate checks them against m_now. Each edit goes through render,
 * which redraws the values and enables the button from canCreate. create sends the captured values
 * once, then reports the outcome in a snack bar and emits settled.
 */
#include "apps/pro/screens/relation/ExclusiveSlotForm.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/screens/relation/AudiencePicker.h"
#include "apps/pro/screens/relation/RelationParts.h"
#include "apps/pro/theme/RelationStyles.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/utils/SalonZone.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavGlyph.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace brisq::app::relation {

namespace {

// A tappable row: the label, the value in the monospaced face and a chevron.
class PickerRow : public KitButton {
public:
    // Fills the label and value through the out-parameters, so the caller keeps both labels
    // without looking them up.
    PickerRow(QLabel **label, QLabel **value, QWidget *parent)
        : KitButton(parent)
    {
        const st::RelationStyle &style = st::relation;
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(style.rowPadding);
        line->setSpacing(style.lineGap);
        *label = themedLabel(QString(), style.body, &AppThemeColors::textPrimary, this);
        *value = themedLabel(QString(), style.value, &AppThemeColors::textPrimary, this);
        line->addWidget(*label, 1);
        line->addWidget(*value);
        line->addWidget(new DuruvavGlyph(KitIcon::ChevronRight, style.chevronSize,
                                         &AppThemeColors::textSecondary, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const AppThemeColors &colors = AppThemeColors::of(this);
        // Hover or focus tints the whole row; the bottom pixel line is drawn on every paint as the
        // separator.
        if (isHovered() || hasFocus())
            painter.fillRect(rect(), colors.surfaceVariant);
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
    }
};

} // namespace

ExclusiveSlotForm::ExclusiveSlotForm(const shared::RelationService *service,
                                     QList<shared::LoyaltyTier> tiers, QWidget *parent)
    : QScrollArea(parent)
    , m_service(service)
    , m_now([] { return brisq::nowUtc(); })
    , m_zone(salonZone(QStringLiteral("ExclusiveSlotForm")))
{
    setObjectName(QStringLiteral("relationSlotForm"));
    // The day offered at first is tomorrow at the salon, by the form's clock.
    m_day = today().addDays(1);
    const st::RelationStyle &style = st::relation;
    QVBoxLayout *column = formColumn(this);
    QWidget *form = widget();

    m_intro = noteLabel(QString(), form);
    m_intro->setFont(style.body.font());
    column->addWidget(m_intro);

    auto *rows = new QWidget(form);
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    // Each row's label getter is kept in m_rowLabels so a language change can re-read it.
    const auto addRow = [&](const char *name, QLabel **value, std::function<QString()> label,
                            std::function<void()> tap) {
        QLabel *title = nullptr;
        auto *row = new PickerRow(&title, value, rows);
        row->setObjectName(QLatin1String(name));
        m_rowLabels.append({title, std::move(label)});
        // The tap handler is moved into the connection; each one starts a picker coroutine without
        // awaiting it.
        connect(row, &QAbstractButton::clicked, this, std::move(tap));
        rowColumn->addWidget(row);
    };
    addRow("relationSlotDay", &m_dayValue, [] { return dateRowLabel(); }, [this] {
        [[maybe_unused]] QCoro::Task<void> picking = pickDay();
    });
    addRow("relationSlotStart", &m_startValue, [] { return startRowLabel(); }, [this] {
        [[maybe_unused]] QCoro::Task<void> picking = pickTime(true);
    });
    addRow("relationSlotEnd", &m_endValue, [] { return endRowLabel(); }, [this] {
        [[maybe_unused]] QCoro::Task<void> picking = pickTime(false);
    });
    column->addWidget(rows);

    m_picker = new AudiencePicker([] { return reservedForHeading(); }, std::move(tiers), form);
    connect(m_picker, &AudiencePicker::changed, this, [this](const AudienceChoice &choice) {
        m_choice = choice;
        // Only the stored choice and the button state change; no service call follows.
        render();
    });
    column->addWidget(m_picker);

    auto *delayBlock = new QWidget(form);
    auto *delayColumn = new QVBoxLayout(delayBlock);
    delayColumn->setContentsMargins(0, 0, 0, 0);
    delayColumn->setSpacing(style.lineGap);
    m_delayLabel = themedLabel(QString(), style.body, &AppThemeColors::textPrimary, delayBlock);
    m_delayLabel->setObjectName(QStringLiteral("relationDelayLabel"));
    m_delay = new QSlider(Qt::Horizontal, delayBlock);
    m_delay->setObjectName(QStringLiteral("relationDelay"));
    // One slider step per division of 6 hours, so the value is always a whole number of hours.
    m_delay->setRange(0, kMaxOpeningDelayHours / kOpeningDelayStep);
    // Integer division maps the stored hours to a step, and a value that is not a multiple loses
    // its remainder: with a step of 6, 20 hours would show as step 3.
    m_delay->setValue(m_delayHours / kOpeningDelayStep);
    connect(m_delay, &QSlider::valueChanged, this, [this](int step) {
        // Back from step to hours: with a step of 6, step 4 gives 24 hours.
        m_delayHours = step * kOpeningDelayStep;
        render();
    });
    delayColumn->addWidget(m_delayLabel);
    delayColumn->addWidget(m_delay);
    column->addWidget(delayBlock);

    m_notifyRow = new DuruvavSwitchRow({KitIcon::Bell, QString(), QString(), m_notify,
                                        [this](bool on) {
                                            m_notify = on;
                                            render();
                                        }},
                                       form);
    m_notifyRow->setObjectName(QStringLiteral("relationNotify"));
    column->addWidget(m_notifyRow);

    m_create = new DuruvavPrimaryButton(QString(), {}, form);
    m_create->setObjectName(QStringLiteral("relationReserve"));
    connect(m_create, &QAbstractButton::clicked, this, [this] {
        if (canCreate()) {
            [[maybe_unused]] QCoro::Task<void> creating = create();
        }
    });
    column->addWidget(m_create);
    column->addStretch(1);

    AppLocalizationsX::onLanguageChanged(this, [this] {
        m_intro->setText(slotIntroText());
        for (const auto &[label, text] : m_rowLabels)
            label->setText(text());
        m_notifyRow->setTitle(notifyLabel(), QString());
        m_create->setLabel(reserveLabel());
        render();
    });
}

void ExclusiveSlotForm::setClock(std::function<QDateTime()> now)
{
    // A new clock changes what counts as past, so the button is re-evaluated; m_day stays as
    // chosen.
    m_now = std::move(now);
    render();
}

void ExclusiveSlotForm::setZone(std::optional<QTimeZone> zone)
{
    // The zone decides which instants the wall-clock day and times name, so render re-checks them.
    m_zone = std::move(zone);
    render();
}

QDate ExclusiveSlotForm::today() const
{
    return shared::atSalon(m_now(), m_zone).date();
}

void ExclusiveSlotForm::setDay(QDate day)
{
    m_day = day;
    render();
}

void ExclusiveSlotForm::setTimes(QTime start, QTime end)
{
    m_start = start;
    m_end = end;
    render();
}

QDateTime ExclusiveSlotForm::startInstant() const
{
    // Start and end share m_day, so an end earlier in the day than the start gives an end instant
    // before the start instant.
    return salonInstant(m_day, m_start, m_zone);
}

QDateTime ExclusiveSlotForm::endInstant() const
{
    return salonInstant(m_day, m_end, m_zone);
}

bool ExclusiveSlotForm::canCreate() const
{
    // m_creating is passed in, so the check also sees whether a creation is under way.
    return mayCreateSlot(m_creating, startInstant(), endInstant(), m_now(), m_choice);
}

void ExclusiveSlotForm::render()
{
    // Callbacks wired during construction can call render before m_create, the last widget it
    // uses, exists.
    if (!m_create) // still being built
        return;
    m_dayValue->setText(dayText(m_day));
    m_startValue->setText(timeText(m_start));
    m_endValue->setText(timeText(m_end));
    m_delayLabel->setText(openingDelayText(m_delayHours));
    m_create->setEnabled(canCreate());
}

QCoro::Task<void> ExclusiveSlotForm::pickDay()
{
    QPointer<ExclusiveSlotForm> self(this);
    const QDate first = today();
    const std::optional<QDate> picked =
        co_await app::pickDate(this, m_day, first, first.addDays(kPickerDays));
    // The picker's range runs from today at the salon to kPickerDays days later; when no date
    // comes back, m_day stays as it was.
    if (!self || !picked)
        co_return;
    m_day = *picked;
    render();
}

QCoro::Task<void> ExclusiveSlotForm::pickTime(bool start)
{
    QPointer<ExclusiveSlotForm> self(this);
    const std::optional<QTime> picked = co_await pickTimeWheel(this, start ? m_start : m_end);
    if (!self || !picked)
        co_return;
    (start ? m_start : m_end) = *picked;
    render();
}

QCoro::Task<void> ExclusiveSlotForm::create()
{
    if (!m_service || !canCreate())
        co_return;
    QPointer<ExclusiveSlotForm> self(this);
    const ui::Presenter presenter(this);
    // The flag and the loading state are set, then render re-evaluates the button with the
    // creation under way.
    m_creating = true;
    m_create->setLoading(true);
    render();
    const QDateTime now = m_now();
    const QDateTime start = startInstant();
    const QDateTime end = endInstant();
    // Every value is read before the wait, so edits made while the request runs do not change it.
    const std::optional<QString> tier = m_choice.tierToSend();
    const std::optional<QDateTime> opens = openingMoment(m_delayHours, now);
    const backend::Outcome<int> notified = co_await backend::outcomeOf(
        m_service->createExclusiveSlot(start, end, tier, opens, m_notify));
    // If the form was destroyed during the wait, self is null and nothing else runs, not even
    // settled.
    if (!self)
        co_return;
    m_creating = false;
    m_create->setLoading(false);
    render();
    if (notified.ok()) {
        // The integer result is handed to slotCreatedText; no field is reset.
        presenter.showSnackBar(slotCreatedText(notified.value()), ui::SnackTone::Success);
    } else {
        const auto *refusal = notified.errorAs<shared::RelationRefusalError>();
        // A refusal is shown with its reason and not logged; other errors are logged and shown
        // with no reason.
        if (!refusal)
            logError(QStringLiteral("Relation : erreur créneau réservé"), notified.error());
        presenter.showSnackBar(slotFailureText(refusal ? std::optional(refusal->refusal())
                                                       : std::nullopt),
                               ui::SnackTone::Danger);
    }
    // Reached on both outcomes, but not when the service is null, canCreate was false or the form
    // is gone.
    Q_EMIT settled();
}

} // namespace brisq::app::relation
