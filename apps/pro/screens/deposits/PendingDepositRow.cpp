/*
 * Builds one tappable row from an appointment map. The first line shows the client name and the
 * deposit amount. Below it comes a detail line with the service and start time, then a status
 * line: either a proof-awaiting badge or the client's deadline with a clock icon. Values are read
 * by column name through appointmentValue, and a divider is painted along the bottom.
 */
#include "apps/pro/screens/deposits/PendingDepositRow.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/deposits/DepositTexts.h"
#include "apps/pro/theme/DepositStyles.h"
#include "apps/pro/widgets/common/CardTapRow.h"
#include "apps/pro/widgets/common/CardText.h"
#include "apps/pro/widgets/common/IconMark.h"
#include "apps/pro/widgets/common/OneLineText.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/BookingTables.h"

#include <QHBoxLayout>
#include <QPainter>

namespace brisq::app::deposits {

namespace {
namespace appt = shared::tables::appointments;

QString textOf(const QVariantMap &appointment, QLatin1StringView column)
{
    return shared::appointmentValue(appointment, column).toString();
}

// "Coupe · 3 mars · 14:30": the parts that exist.
QString serviceLine(const QVariantMap &appointment)
{
    // Missing parts are skipped: with no service the line shows only the start, and with neither
    // part the line is empty.
    QStringList parts;
    const QString service = textOf(appointment, appt::col::service_name);
    if (!service.isEmpty())
        parts.append(service);
    if (const auto start = appointmentInstant(appointment, appt::col::appointment_date))
        parts.append(momentText(*start, QStringLiteral(" · ")));
    return parts.join(QStringLiteral(" · "));
}

} // namespace

PendingDepositRow::PendingDepositRow(const QVariantMap &appointment, bool toReview,
                                     QWidget *parent)
    : CardTapRow(parent)
{
    const st::DepositScreensStyle &style = st::deposits;
    setObjectName(QStringLiteral("pendingDepositRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, style.rowPadding, 0, style.rowPadding);
    column->setSpacing(style.rowLineGap);

    auto *first = new QHBoxLayout;
    auto *name = oneLineText(textOf(appointment, appt::col::client_name), style.clientName,
                             &AppThemeColors::textPrimary, this);
    name->setObjectName(QStringLiteral("pendingDepositClient"));
    // A stretch of 1 lets the name take whatever width the amount leaves.
    first->addWidget(name, 1);
    const double amount = shared::appointmentValue(appointment, appt::col::prepayment_amount).toDouble();
    // A missing or non-numeric amount converts to 0 and is left out, the same as a zero amount.
    if (amount > 0) {
        auto *figure = oneLineText(AppLocalizationsX::formatAmount(amount), style.amount,
                                   &AppThemeColors::textPrimary, this);
        figure->setObjectName(QStringLiteral("pendingDepositAmount"));
        first->addWidget(figure);
    }
    column->addLayout(first);

    auto *detail =
        oneLineText(serviceLine(appointment), style.detail, &AppThemeColors::textSecondary, this);
    detail->setObjectName(QStringLiteral("pendingDepositDetail"));
    column->addWidget(detail);
    // The column already puts rowLineGap between its items, so only the difference from statusGap
    // is added before the status.
    column->addSpacing(style.statusGap - style.rowLineGap);

    if (toReview) {
        auto *badge = new DuruvavBadge(common::proofAwaitingValidationText(), &AppThemeColors::info,
                                       &AppThemeColors::infoContainer, false, this);
        badge->setObjectName(QStringLiteral("pendingDepositStatus"));
        // Left alignment keeps the badge at its own width instead of stretching it across the row.
        column->addWidget(badge, 0, Qt::AlignLeft);
    } else {
        // The optional deadline from appointmentInstant is passed on as it is.
        auto *status = cardText(
            clientDeadlineText(appointmentInstant(appointment, appt::col::prepayment_deadline)),
            style.status, &AppThemeColors::textSecondary, this);
        status->setObjectName(QStringLiteral("pendingDepositStatus"));
        auto *line = new QHBoxLayout;
        line->setSpacing(style.statusIconGap);
        line->addWidget(iconMark(KitIcon::Clock, &AppThemeColors::textSecondary, style.statusIcon));
        line->addWidget(status, 1);
        column->addLayout(line);
    }
}

void PendingDepositRow::paintEvent(QPaintEvent *event)
{
    // The base row paints first, so the divider is drawn on top of it.
    CardTapRow::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), AppThemeColors::of(this).divider);
}

} // namespace brisq::app::deposits
