#pragma once

// The overdue-deposit rule: an appointment whose required deposit was not submitted, or was
// rejected, by its deadline is to be cancelled. Rows are raw or legacy maps (both carry the
// snake_case columns).
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// The cancellation reason when the rule applies to the row at `now`: the deposit is required,
// the appointment is not cancelled, its deadline is a readable instant before now, and the
// deposit status is "pending" ("prepayment_not_submitted") or "rejected"
// ("prepayment_rejected"). Nothing otherwise, also for a missing deposit status.
std::optional<QString> overdueDepositReason(const QVariantMap &row, const QDateTime &now);

} // namespace brisq::shared
