/*
 * Shows one deposit waiting for a decision. The card holds the client and service, a chip for the
 * start, the amount, the payment proof when a link exists, and refuse and validate buttons. Both
 * buttons lead to decide(); refuse asks for a reason first. decide() calls
 * PrepaymentActionsService and, on success, emits decided with the appointment id. A busy flag
 * disables both buttons while a decision runs, and QPointer guards let the card be destroyed while
 * a coroutine is suspended.
 */
#include "apps/pro/screens/deposits/UrgentPrepaymentCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/OneLineText.h"
#include "apps/pro/widgets/common/ProofImage.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/PrepaymentActionsService.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace brisq::app::deposits {

namespace {
namespace appt = shared::tables::appointments;

QString textOf(const QVariantMap &appointment, QLatin1StringView column)
{
    return shared::appointmentValue(appointment, column).toString();
}

// The start's chip: in the accent while ahead, in the danger colour once started.
class StartChip : public QLabel {
public:
    // m_past is set once, at construction: a chip built before the start keeps the accent colour
    // even after the start has passed.
    StartChip(const QDateTime &start, QWidget *parent)
        : QLabel(parent)
        , m_past(start < nowUtc())
    {
        const st::DepositScreensStyle &style = st::deposits;
        setObjectName(QStringLiteral("urgentStart"));
        setText(momentText(start, QStringLiteral(" • ")));
        setFont(style.chip.font());
        setContentsMargins(style.chipPadding);
        // Colours are read in paintEvent, so a repaint is enough after a theme change.
        kit::onThemeChanged(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        const QColor ink = m_past ? c.danger : c.accent;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The background is the ink at 12 % opacity, and the text uses the full ink.
        p.setBrush(kit::withAlpha(ink, 0.12));
        p.drawRoundedRect(QRectF(rect()), st::deposits.chipRadius, st::deposits.chipRadius);
        p.setPen(ink);
        p.setFont(font());
        p.drawText(contentsRect(), Qt::AlignCenter, text());
    }

private:
    bool m_past;
};

} // namespace

UrgentPrepaymentCard::UrgentPrepaymentCard(QVariantMap appointment,
                                           const shared::PrepaymentActionsService &actions,
                                           QWidget *parent)
    : QWidget(parent)
    , m_appointment(std::move(appointment))
    , m_actions(actions)
{
    const st::DepositScreensStyle &style = st::deposits;
    setObjectName(QStringLiteral("urgentCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.cardPadding, style.cardPadding, style.cardPadding,
                               style.cardPadding);
    column->setSpacing(0);

    QStringList names;
    // Only non-empty names are joined, so if one is missing the title shows the other alone, with
    // no separator.
    for (const QLatin1StringView key : {appt::col::client_name, appt::col::service_name}) {
        const QString name = textOf(m_appointment, key);
        if (!name.isEmpty())
            names.append(name);
    }
    auto *title = new QHBoxLayout;
    auto *who = oneLineText(names.join(QStringLiteral(" • ")), style.cardTitle,
                            &AppThemeColors::textPrimary, this);
    who->setObjectName(QStringLiteral("urgentTitle"));
    title->addWidget(who, 1);
    // The chip appears only when the start date can be read.
    if (const auto start = appointmentInstant(m_appointment, appt::col::appointment_date))
        title->addWidget(new StartChip(*start, this));
    column->addLayout(title);

    column->addSpacing(style.amountGap);
    // The amount line is always shown, and a missing amount reads as 0.
    const double amount =
        shared::appointmentValue(m_appointment, appt::col::prepayment_amount).toDouble();
    auto *amountLine = cardText(common::amountPrefix() + AppLocalizationsX::formatAmount(amount),
                                style.cardAmount, &AppThemeColors::textSecondary, this);
    amountLine->setObjectName(QStringLiteral("urgentAmount"));
    column->addWidget(amountLine);

    const QString proofLink = textOf(m_appointment, appt::col::prepayment_justificatif_url);
    // With no link there is no proof image; tapping the image opens it through viewProofImage.
    if (!proofLink.isEmpty()) {
        column->addSpacing(style.proofGap);
        auto *proof = new ProofImage(proofLink, this);
        proof->setAccessibleName(common::paymentProofLabel());
        connect(proof, &ProofImage::tapped, this,
                [this, proofLink] { viewProofImage(this, proofLink); });
        column->addWidget(proof);
    }

    column->addSpacing(style.buttonsGap);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(style.buttonSpacing);
    m_reject = new DuruvavButton(st::cardActions.outlinedDanger, KitIcon::Close,
                                 common::refuseLabel(), this);
    m_reject->setObjectName(QStringLiteral("urgentReject"));
    m_validate =
        new DuruvavButton(st::cardActions.raised, KitIcon::Check, common::validateLabel(), this);
    m_validate->setObjectName(QStringLiteral("urgentValidate"));
    // Each click's task is dropped rather than awaited; the busy check in decide() ignores a
    // second decision while one is running.
    connect(m_reject, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> running = reject(); });
    connect(m_validate, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> running = validate(); });
    buttons->addWidget(m_reject, 1);
    buttons->addWidget(m_validate, 1);
    column->addLayout(buttons);
}

QCoro::Task<void> UrgentPrepaymentCard::validate()
{
    // Validating needs no reason; the empty string only fills the parameter.
    co_await decide(true, QString());
}

QCoro::Task<void> UrgentPrepaymentCard::reject()
{
    // The card may be deleted while the reason dialog is open, so self is checked after the await
    // before any member is touched.
    QPointer<UrgentPrepaymentCard> self(this);
    // This is checked here as well as in decide(), so no dialog opens while a decision is running.
    if (m_busy)
        co_return;
    ui::InputRequest request = rejectionReasonRequest();
    request.dismissible = false; // only its buttons close it
    const std::optional<QString> reason = co_await ui::Presenter(this).input(request);
    // An empty optional ends here with no request sent, and the reason is trimmed before it goes
    // to the service.
    if (!self || !reason)
        co_return;
    co_await decide(false, reason->trimmed());
}

QCoro::Task<void> UrgentPrepaymentCard::decide(bool validating, QString reason)
{
    // Every decision checks busy first, so a second click, or a validate that arrives while reject
    // is waiting, is ignored.
    QPointer<UrgentPrepaymentCard> self(this);
    if (m_busy)
        co_return;
    setBusy(true);
    // Default-constructed, then filled by whichever of the two requests runs.
    backend::Outcome<void> done;
    if (validating)
        done = co_await backend::outcomeOf(m_actions.validate(m_appointment));
    else
        done = co_await backend::outcomeOf(m_actions.reject(m_appointment, reason));
    // The card may be gone once the request returns, so return before any member is used.
    if (!self)
        co_return;
    // The buttons come back before the result is examined, so after a failure the user can try
    // again.
    setBusy(false);
    if (!done.ok()) {
        // A failure is logged and shown in a danger snack bar, and decided is not emitted.
        logError(QStringLiteral("UrgentPrepaymentCard.decide"), done.error());
        ui::Presenter(this).showSnackBar(errorLine(done.error()), ui::SnackTone::Danger);
        co_return;
    }
    Q_EMIT decided(appointmentId());
}

QString UrgentPrepaymentCard::appointmentId() const
{
    // The id column as text.
    return textOf(m_appointment, appt::col::id);
}

// One flag for both buttons: every decision path reads m_busy, and the buttons' enabled state
// mirrors it.
void UrgentPrepaymentCard::setBusy(bool busy)
{
    m_busy = busy;
    m_reject->setEnabled(!busy);
    m_validate->setEnabled(!busy);
}

void UrgentPrepaymentCard::paintEvent(QPaintEvent *)
{
    const auto &c = AppThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.divider, 1));
    p.setBrush(c.surface);
    // Inset by half a pixel so the one-pixel border lands on whole pixels and is not clipped at
    // the widget's edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), st::deposits.cardRadius,
                      st::deposits.cardRadius);
}

} // namespace brisq::app::deposits
