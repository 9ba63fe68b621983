#pragma once

// Readings of row values whose absence has a defined meaning. Rows are raw or legacy maps;
// both carry the snake_case keys.
#include <QString>
#include <QVariantMap>

namespace brisq::shared::tables {

// `professionals.role`; a missing or empty role reads as "employee".
QString professionalRoleOf(const QVariantMap &professional);

// `appointments.prepayment_status`; a missing or empty status reads as "pending".
QString prepaymentStatusOf(const QVariantMap &appointment);

} // namespace brisq::shared::tables
