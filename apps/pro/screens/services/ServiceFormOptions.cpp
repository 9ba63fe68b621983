// The form's booking options: sessions, quantity limit, group booking with per-hour places,
// the deposit and its means of payment; and the render of the whole form.
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/services/ServiceTexts.h"
#include "apps/pro/screens/services/StepperRow.h"
#include "apps/pro/theme/ScreenStyles.h"
#include "apps/pro/utils/TimeWheel.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/ColumnBox.h"
#include "apps/pro/widgets/common/LayoutClearing.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetHeader.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/common/TimeTile.h"
#include "apps/pro/widgets/common/VariantButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavToggle.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/TableConventions.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brisq::app::services {

namespace {

namespace svc = shared::tables::services;
using shared::ServiceDraft;
using shared::ServiceField;

// The session count range: the stepper callback clamps to it and `render` passes it to the
// stepper.
constexpr int kMinSessions = 2;
constexpr int kMaxSessions = 20;
// The minimum number of places per slot for group booking.
constexpr int kMinPlaces = 2;
// The slider works in steps of 5%, so its range of 2 to 20 maps to 10% to 100%.
constexpr int kPercentStep = 5;
// The opacity of the deposit section when the user is known to lack permission.
constexpr double kNoPermissionOpacity = 0.5;
// The time shown first by the wheel when adding a capacity hour.
const QTime kFirstOverrideHour(10, 0);

// These two wrappers give the quantity threshold and the group threshold the same label and
// subtitle.
QString thresholdSubtitle()
{
    return services::alertThresholdHint();
}

QString thresholdLabel()
{
    return services::alertThresholdLabel();
}

QValidator *digitsOnly()
{
    // Accepts digits only; the `*` also allows an empty field.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")));
}

bool isIvoryCoast()
{
    // Chooses the phone hint by comparing the market in force with the Côte d'Ivoire market id.
    return marketInForce().marketId == shared::CoteDIvoireMarket.marketId;
}

} // namespace

// Controls change the draft through `edit`, and `render` later sets every control from `m_draft`.
QWidget *ServiceFormSheet::buildSessions()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_sessionsSwitch = new DuruvavSwitchRow(
        {KitIcon::Refresh, services::multiSessionTitle(), services::multiSessionHint(),
         m_draft.multiSession,
         [this](bool on) { edit([on](ServiceDraft &d) { d.setMultiSession(on); }); }},
        box);
    column->addWidget(m_sessionsSwitch);
    m_sessions = new StepperRow(
        services::sessionCountLabel(), services::sessionInviteNote(),
        [this](int n) {
            // The count is clamped to 2–20: a request for 25 stores 20, and a request for 1 stores
            // 2.
            edit([n](ServiceDraft &d) { d.sessionCount = std::clamp(n, kMinSessions, kMaxSessions); });
        },
        box);
    column->addWidget(m_sessions);
    return box;
}

QWidget *ServiceFormSheet::buildQuantity()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_quantitySwitch = new DuruvavSwitchRow(
        {KitIcon::Lock, services::limitQuantityTitle(), services::limitQuantityHint(),
         m_draft.quantityLimit,
         [this](bool on) { edit([on](ServiceDraft &d) { d.setQuantityLimit(on); }); }},
        box);
    column->addWidget(m_quantitySwitch);
    QVBoxLayout *inner = nullptr;
    // This nested block holds the limit's settings and is hidden while the quantity limit is off.
    m_quantityBlock = columnBox(box, &inner);
    m_maxBookings = new StepperRow(
        services::maxBookingsLabel(), QString(),
        [this](int n) { edit([n](ServiceDraft &d) { d.setMaxBookings(n); }); }, m_quantityBlock);
    inner->addWidget(m_maxBookings);
    m_lowStockSwitch = new DuruvavSwitchRow(
        {KitIcon::Info, services::showRemainingTitle(), services::showRemainingHint(),
         m_draft.lowStockEnabled,
         [this](bool on) { edit([on](ServiceDraft &d) { d.setLowStockEnabled(on); }); }},
        m_quantityBlock);
    inner->addWidget(m_lowStockSwitch);
    m_quantityThreshold = new StepperRow(
        thresholdLabel(), thresholdSubtitle(),
        [this](int n) {
            // The threshold stays within 1 and the maximum: with a maximum of 5, a request for 8
            // stores 5.
            edit([n](ServiceDraft &d) { d.lowStockThreshold = std::clamp(n, 1, d.maxBookings); });
        },
        m_quantityBlock);
    inner->addWidget(m_quantityThreshold);
    column->addWidget(m_quantityBlock);
    return box;
}

QWidget *ServiceFormSheet::buildGroupBooking()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = columnBox(m_body, &column);
    m_groupSwitch = new DuruvavSwitchRow(
        {KitIcon::People, services::groupAppointmentTitle(), services::groupAppointmentHint(),
         m_draft.groupBooking,
         [this](bool on) { edit([on](ServiceDraft &d) { d.setGroupBooking(on); }); }},
        box);
    m_groupSwitch->setObjectName(QStringLiteral("groupBookingSwitch"));
    column->addWidget(m_groupSwitch);
    QVBoxLayout *inner = nullptr;
    m_groupBlock = columnBox(box, &inner);
    m_places = new StepperRow(
        services::seatsPerSlotLabel(), services::seatsPerSlotHint(),
        [this](int n) { edit([n](ServiceDraft &d) { d.slotCapacity = std::max(kMinPlaces, n); }); },
        m_groupBlock);
    inner->addWidget(m_places);
    m_groupThreshold = new StepperRow(
        thresholdLabel(), thresholdSubtitle(),
        [this](int n) { edit([n](ServiceDraft &d) { d.lowStockThreshold = std::max(1, n); }); },
        m_groupBlock);
    inner->addWidget(m_groupThreshold);
    inner->addWidget(themedLabel(services::specificCapacitiesHeading(), st::font::smallStrong,
                                 &AppThemeColors::ink, m_groupBlock));
    inner->addWidget(noteLabel(services::specificCapacitiesHint(), m_groupBlock));
    // `renderOverrides` fills this layout with one row per hour.
    m_overrideRows = new QVBoxLayout;
    m_overrideRows->setSpacing(st::services.rowGap);
    inner->addLayout(m_overrideRows);
    QPushButton *addHour =
        variantButton(services::addHourLabel(), ButtonVariant::Text, m_groupBlock);
    addHour->setObjectName(QStringLiteral("addCapacityHourButton"));
    connect(addHour, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> adding = addCapacityHour(); });
    inner->addWidget(addHour, 0, Qt::AlignLeft);
    column->addWidget(m_groupBlock);
    return box;
}

QWidget *ServiceFormSheet::buildDeposit()
{
    QVBoxLayout *column = nullptr;
    // This outer section is the widget that `renderDeposit` fades when the user lacks permission.
    m_depositSection = columnBox(m_body, &column);
    m_depositSwitch = new DuruvavSwitchRow(
        {KitIcon::Receipt, services::depositRequiredTitle(), QString(), m_draft.prepaymentEnabled,
         [this](bool on) { edit([on](ServiceDraft &d) { d.prepaymentEnabled = on; }); }},
        m_depositSection);
    m_depositSwitch->setObjectName(QStringLiteral("depositSwitch"));
    column->addWidget(m_depositSwitch);
    // The retry reloads the role; the view stays hidden until `renderDeposit` sees `m_roleFailed`.
    m_roleError = new LoadErrorView(
        [this] { [[maybe_unused]] QCoro::Task<void> again = loadRole(); }, true, m_depositSection);
    m_roleError->setObjectName(QStringLiteral("serviceRoleError"));
    m_roleError->hide();
    column->addWidget(m_roleError);
    QVBoxLayout *inner = nullptr;
    m_depositBlock = columnBox(m_depositSection, &inner);

    auto *types = new QHBoxLayout;
    m_fixedDeposit = new QRadioButton(common::fixedAmountLabel(), m_depositBlock);
    m_percentDeposit = new QRadioButton(common::percentageLabel(), m_depositBlock);
    // The button group makes the two radio buttons exclusive.
    auto *typeGroup = new QButtonGroup(m_depositBlock);
    typeGroup->addButton(m_fixedDeposit);
    typeGroup->addButton(m_percentDeposit);
    // `clicked` fires only on user action, not on the `setChecked` calls in `renderDeposit`, so
    // rendering never writes back to the draft.
    connect(m_fixedDeposit, &QRadioButton::clicked, this, [this] {
        edit([](ServiceDraft &d) { d.prepaymentType = svc::prepayment_type::fixed; });
    });
    connect(m_percentDeposit, &QRadioButton::clicked, this, [this] {
        edit([](ServiceDraft &d) { d.prepaymentType = svc::prepayment_type::percentage; });
    });
    types->addWidget(m_fixedDeposit);
    types->addWidget(m_percentDeposit);
    types->addStretch(1);
    inner->addLayout(types);

    DuruvavTextField *amount =
        checkedField(ServiceField::PrepaymentAmount,
                     services::depositAmountPrefix() + currencyMark() + QLatin1Char(')'),
                     &ServiceDraft::prepaymentAmount, m_depositBlock);
    inner->addWidget(amount);

    QVBoxLayout *percentColumn = nullptr;
    m_percentBlock = columnBox(m_depositBlock, &percentColumn);
    m_percentLine = themedLabel(QString(), st::font::bodyStrong, &AppThemeColors::ink, m_percentBlock);
    percentColumn->addWidget(m_percentLine);
    m_percentSlider = new QSlider(Qt::Horizontal, m_percentBlock);
    // A slider step times 5 gives the percentage: step 7 means 35%.
    m_percentSlider->setRange(10 / kPercentStep, 100 / kPercentStep);
    connect(m_percentSlider, &QSlider::valueChanged, this, [this](int step) {
        // Skips the edit when the rounded percentage already equals this step's value.
        if (std::lround(m_draft.prepaymentPercent) == step * kPercentStep)
            return;
        edit([step](ServiceDraft &d) { d.prepaymentPercent = step * kPercentStep; });
    });
    percentColumn->addWidget(m_percentSlider);
    inner->addWidget(m_percentBlock);

    inner->addWidget(themedLabel(services::proofDeadlineHeading(), st::font::smallStrong,
                                 &AppThemeColors::ink, m_depositBlock));
    auto *deadline = new QHBoxLayout;
    DuruvavTextField::Options value;
    value.label = services::deadlineValueLabel();
    value.text = m_draft.prepaymentDeadline;
    value.inputFilter = digitsOnly();
    // Typing writes straight into `m_draft` without going through `edit`; the phone and link
    // fields below do the same.
    value.onChanged = [this](const QString &typed) { m_draft.prepaymentDeadline = typed; };
    m_deadline = new DuruvavTextField(value, m_depositBlock);
    AppDropdownField::Options unit;
    unit.label = services::deadlineUnitLabel();
    // Each entry's value is a `deadline_unit` constant, and that string is what is stored in
    // `deadlineUnit`.
    unit.entries = {{QString(svc::deadline_unit::hours), services::hoursUnitLabel()},
                    {QString(svc::deadline_unit::days), services::daysUnitLabel()},
                    {QString(svc::deadline_unit::weeks), services::weeksUnitLabel()}};
    unit.value = m_draft.deadlineUnit;
    unit.onChanged = [this](const QVariant &v) {
        edit([u = v.toString()](ServiceDraft &d) { d.deadlineUnit = u; });
    };
    m_unitField = new AppDropdownField(unit, m_depositBlock);
    deadline->addWidget(m_deadline);
    deadline->addWidget(m_unitField);
    inner->addLayout(deadline);

    m_refundSwitch = new DuruvavSwitchRow(
        {KitIcon::Swap, services::refundableDepositTitle(), QString(), m_draft.refundable,
         [this](bool on) { edit([on](ServiceDraft &d) { d.refundable = on; }); }},
        m_depositBlock);
    inner->addWidget(m_refundSwitch);

    // The market's payment method label is appended to the phone field's label in both languages.
    const QString method = marketInForce().paymentMethodLabel.toString();
    DuruvavTextField::Options phone;
    phone.label = pickText(QStringLiteral("Numéro ") + method, QStringLiteral("Número de ") + method);
    // The phone hint depends on the market, through `isIvoryCoast`.
    phone.hint = isIvoryCoast() ? QStringLiteral("07 XX XX XX XX") : QStringLiteral("8888-8888");
    phone.text = m_draft.sinpePhone;
    // `ImhDialableCharactersOnly` asks the input method for digits and dial characters.
    phone.inputHints = Qt::ImhDialableCharactersOnly;
    phone.onChanged = [this](const QString &typed) { m_draft.sinpePhone = typed; };
    m_phone = new DuruvavTextField(phone, m_depositBlock);
    m_phone->setObjectName(QStringLiteral("depositPhoneField"));
    inner->addWidget(m_phone);

    m_cardSwitch = new DuruvavSwitchRow(
        {KitIcon::Receipt, services::acceptCardTitle(), services::externalPaymentLinkHint(),
         m_draft.cardPaymentEnabled,
         [this](bool on) { edit([on](ServiceDraft &d) { d.cardPaymentEnabled = on; }); }},
        m_depositBlock);
    m_cardSwitch->setObjectName(QStringLiteral("cardPaymentSwitch"));
    inner->addWidget(m_cardSwitch);
    DuruvavTextField::Options link;
    link.label = services::paymentLinkLabel();
    link.hint = QStringLiteral("https://buy.stripe.com/…");
    link.text = m_draft.cardPaymentLink;
    link.inputHints = Qt::ImhUrlCharactersOnly;
    link.onChanged = [this](const QString &typed) { m_draft.cardPaymentLink = typed; };
    m_cardLink = new DuruvavTextField(link, m_depositBlock);
    inner->addWidget(m_cardLink);
    column->addWidget(m_depositBlock);
    return m_depositSection;
}

void ServiceFormSheet::render()
{
    // Pushes the whole draft into every control, so all visibility and values follow `m_draft`.
    m_header->setTitle(title());
    renderPrice();
    renderGroupPills();
    renderQuestions();
    m_hoursField->setValue(m_draft.hours);
    m_minutesField->setValue(m_draft.minutes);
    m_bufferSwitch->setValue(m_draft.hasBuffer);
    m_bufferBlock->setVisible(m_draft.hasBuffer);
    m_bufferField->setValue(m_draft.bufferMinutes);
    // The total is the duration plus the buffer in use: 60 plus 15 shows "75 min" after the
    // prefix.
    m_totalLine->setText(services::totalDurationPrefix() +
                         QString::number(m_draft.durationMinutes() + m_draft.bufferInUse()) +
                         QStringLiteral(" min"));
    renderWeekdays();
    m_promotionSwitch->setValue(m_draft.hasPromotion);
    m_promotionBlock->setVisible(m_draft.hasPromotion);
    // Shows the promotion end as day/month/year, or the "not defined" text when there is none.
    m_promotionEnd->setValue(
        m_draft.promotionEnd
            ? AppLocalizationsX::formatInstant(*m_draft.promotionEnd, QStringLiteral("dd/MM/yyyy"))
            : services::notDefinedText());

    m_sessionsSwitch->setValue(m_draft.multiSession);
    // The session stepper is shown only while multi-session is on.
    m_sessions->setVisible(m_draft.multiSession);
    m_sessions->setValue(m_draft.sessionCount, kMinSessions, kMaxSessions);
    m_quantitySwitch->setValue(m_draft.quantityLimit);
    m_quantityBlock->setVisible(m_draft.quantityLimit);
    // The maximum bookings stepper has a minimum of 1 and no maximum.
    m_maxBookings->setValue(m_draft.maxBookings, 1);
    m_lowStockSwitch->setValue(m_draft.lowStockEnabled);
    m_quantityThreshold->setVisible(m_draft.lowStockEnabled);
    // The stepper's bounds of 1 to `maxBookings` match the clamp in its callback.
    m_quantityThreshold->setValue(m_draft.lowStockThreshold, 1, m_draft.maxBookings);
    m_groupSwitch->setValue(m_draft.groupBooking);
    m_groupBlock->setVisible(m_draft.groupBooking);
    m_places->setValue(m_draft.slotCapacity, kMinPlaces);
    // The group threshold stepper is capped at the slot capacity.
    m_groupThreshold->setValue(m_draft.lowStockThreshold, 1, m_draft.slotCapacity);
    renderOverrides();
    renderDeposit();
}

void ServiceFormSheet::renderOverrides()
{
    // Rebuilds one stepper per hour key, in the map's key order.
    clearLayout(m_overrideRows);
    for (auto it = m_draft.capacityOverrides.begin(); it != m_draft.capacityOverrides.end(); ++it) {
        const QString hour = it.key();
        auto *row = new StepperRow(
            hour, QString(),
            [this, hour](int n) {
                edit([hour, n](ServiceDraft &d) { d.capacityOverrides[hour] = std::max(1, n); });
            },
            m_groupBlock);
        row->setValue(it.value(), 1);
        m_overrideRows->addWidget(row);
    }
}

void ServiceFormSheet::renderDeposit()
{
    m_depositSwitch->setValue(m_draft.prepaymentEnabled);
    // Both the row and its toggle are disabled when deposits may not be managed.
    m_depositSwitch->setEnabled(m_mayManageDeposits);
    m_depositSwitch->toggle()->setEnabled(m_mayManageDeposits);
    // Whether the user may is unknown while the role cannot be read: said with its retry,
    // the switch held as it is, and no refusal on a guess.
    m_roleError->setVisible(m_roleFailed);
    // The subtitle depends on the role: empty while the role cannot be read, the proof note when
    // deposits are allowed, and the owner-only note otherwise.
    m_depositSwitch->setTitle(services::depositRequiredTitle(),
                              m_roleFailed          ? QString()
                              : m_mayManageDeposits ? services::clientSendsProofNote()
                                                    : services::ownerOrCollaboratorOnlyNote());
    // The section is faded only when the refusal is known. `setGraphicsEffect` deletes any
    // previous effect, so each render replaces it.
    if (!m_mayManageDeposits && !m_roleFailed) {
        auto *fade = new QGraphicsOpacityEffect(m_depositSection);
        fade->setOpacity(kNoPermissionOpacity);
        m_depositSection->setGraphicsEffect(fade);
    } else {
        m_depositSection->setGraphicsEffect(nullptr);
    }
    // Any prepayment type other than fixed is shown as percentage.
    const bool fixed = m_draft.prepaymentType == svc::prepayment_type::fixed;
    m_depositBlock->setVisible(m_draft.prepaymentEnabled);
    m_fixedDeposit->setChecked(fixed);
    m_percentDeposit->setChecked(!fixed);
    // The amount field is shown only for a fixed deposit, and the percentage block only otherwise.
    m_fields.value(ServiceField::PrepaymentAmount)->setVisible(fixed);
    m_percentBlock->setVisible(!fixed);
    m_percentLine->setText(services::percentagePrefix() +
                           QString::number(std::lround(m_draft.prepaymentPercent)) +
                           QLatin1Char('%'));
    // Blocking signals keeps this `setValue` from reaching the `valueChanged` handler and the
    // draft.
    const QSignalBlocker quiet(m_percentSlider);
    // The slider is set to the nearest step: 35% gives 7, and 33% gives `lround(6.6)` = 7, shown
    // at 35% while the line reads 33%.
    m_percentSlider->setValue(int(std::lround(m_draft.prepaymentPercent / kPercentStep)));
    m_unitField->setValue(m_draft.deadlineUnit);
    m_refundSwitch->setValue(m_draft.refundable);
    // The subtitle says whether the deposit is refunded or kept when the booking is cancelled.
    m_refundSwitch->setTitle(services::refundableDepositTitle(),
                             m_draft.refundable ? services::refundedOnCancelNote()
                                                : services::keptOnCancelNote());
    m_cardSwitch->setValue(m_draft.cardPaymentEnabled);
    // The payment link field is shown only while card payment is on.
    m_cardLink->setVisible(m_draft.cardPaymentEnabled);
}

QCoro::Task<void> ServiceFormSheet::addCapacityHour()
{
    // The sheet can be destroyed while the wheel is open, so `self` is checked after the await.
    QPointer<ServiceFormSheet> self(this);
    const std::optional<QTime> picked = co_await pickTimeWheel(this, kFirstOverrideHour);
    if (!self || !picked)
        co_return;
    // The picked time is formatted with the shared `timeFormat` before being added to the draft.
    edit([hour = picked->toString(shared::tables::timeFormat)](ServiceDraft &d) {
        d.addCapacityHour(hour);
    });
}

} // namespace brisq::app::services
