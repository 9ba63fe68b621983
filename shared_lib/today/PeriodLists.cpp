/*
 * Reads a salon's appointments of one status over a half-open period and splits the confirmed ones
 * into listed rows and rows set aside by the overdue-deposit rule. Small helpers build the
 * queries, and retried runs them. confirmedFor hands off to a free coroutine that holds only the
 * client pointer and its own copies of the arguments. That coroutine reads the rows, runs
 * selectPeriodRows against the current UTC time, then passes the set-aside appointments to
 * OverdueDepositCancels::apply. The pure functions at the end read a single appointment map for
 * discounts, savings and loss reasons.
 */
#include "shared_lib/today/PeriodLists.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/OverdueDepositCancels.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"

namespace brisq::shared {

namespace {

namespace appt = tables::appointments;
namespace pros = tables::professionals;

const QString kMe = QStringLiteral("me");
const QString kAll = QStringLiteral("all");

QString statusName(ListedStatus status)
{
    // Confirmed breaks out to the shared return below, which also covers any value outside the
    // three listed.
    switch (status) {
    case ListedStatus::Cancelled:
        return appt::status::cancelled;
    case ListedStatus::NoShow:
        return appt::status::no_show;
    case ListedStatus::Confirmed:
        break;
    }
    return appt::status::confirmed;
}

backend::TransformQuery periodQuery(backend::SupabaseClient &client, const QString &ownerId,
                                    ListedStatus status, const PeriodBoundsText &bounds,
                                    const std::optional<QString> &employeeId)
{
    // The range is half-open: a row at exactly bounds.end belongs to the next period.
    backend::SelectQuery select = client.from(appt::table)
                                      .select()
                                      .eq(appt::col::pro_id, ownerId)
                                      .eq(appt::col::status, statusName(status))
                                      .gte(appt::col::appointment_date, bounds.start)
                                      .lt(appt::col::appointment_date, bounds.end);
    if (employeeId)
        select = select.eq(appt::col::employee_id, *employeeId);
    // false means descending here, which gives newest first.
    return select.order(appt::col::appointment_date, false);
}

backend::TransformQuery staffQuery(backend::SupabaseClient &client, const QString &ownerId)
{
    // Only these two roles count as staff; staffNames adds the owner through a separate read.
    const QVariantList roles{QString(pros::role::employee), QString(pros::role::collaborator)};
    return client.from(pros::table)
        .select(columnList({pros::col::id, pros::col::full_name}))
        .eq(pros::col::salon_id, ownerId)
        .in(pros::col::role, roles)
        .order(pros::col::id, true);
}

backend::SingleRowQuery ownerNameQuery(backend::SupabaseClient &client, const QString &ownerId)
{
    return client.from(pros::table)
        .select(columnList({pros::col::full_name}))
        .eq(pros::col::id, ownerId)
        .maybeSingle();
}

// The coroutine works on the client, never on the service object, which may go first.
QCoro::Task<PeriodSelection> confirmedOn(backend::SupabaseClient *client, RoleInfo viewer,
                                         PeriodListMode mode, PeriodBoundsText bounds,
                                         std::optional<QString> employeeId)
{
    // Every argument is a value parameter, so the coroutine frame keeps its own copies after
    // confirmedFor has returned.
    const QVariantList rows = co_await retried(periodQuery(
        backendClient(client), viewer.ownerId, ListedStatus::Confirmed, bounds, employeeId));
    PeriodSelection kept = selectPeriodRows(rows, mode, nowUtc());
    QVariantList overdue;
    for (const OverdueRow &row : std::as_const(kept.overdue))
        overdue.append(row.appointment);
    // Only the overdue appointment maps are handed on; kept is returned exactly as
    // selectPeriodRows built it.
    OverdueDepositCancels::apply(viewer, overdue, client);
    co_return kept;
}

} // namespace

std::optional<QString> employeeIdOfFilter(const QString &filter, const QString &viewerId)
{
    // Example: "" or "all" give no filter, "me" with viewer "u1" gives "u1", and "e7" gives "e7".
    if (filter.isEmpty() || filter == kAll)
        return std::nullopt;
    if (filter == kMe)
        return viewerId;
    return filter;
}

PeriodListService::PeriodListService(backend::SupabaseClient *client)
    : m_client(client)
{
}

PeriodListService &PeriodListService::instance()
{
    // One shared service built on first use with a null client, so it talks through the process's
    // client.
    static PeriodListService service;
    return service;
}

QCoro::Task<QVariantList> PeriodListService::appointments(QString ownerId, ListedStatus status,
                                                          PeriodBoundsText bounds,
                                                          std::optional<QString> employeeId) const
{
    // This is not a coroutine itself: it builds the query now and returns the retried task for the
    // caller to await.
    return retried(periodQuery(backendClient(m_client), ownerId, status, bounds, employeeId));
}

QCoro::Task<PeriodSelection> PeriodListService::confirmedFor(RoleInfo viewer, PeriodListMode mode,
                                                            PeriodBoundsText bounds,
                                                            std::optional<QString> employeeId) const
{
    // Forwards to the free coroutine, so the running read never touches this object.
    return confirmedOn(m_client, std::move(viewer), mode, std::move(bounds), std::move(employeeId));
}

QCoro::Task<QMap<QString, QString>> PeriodListService::staffNames(QString ownerId) const
{
    // Taken before the first co_await, the only point at which this coroutine reads m_client.
    backend::SupabaseClient &db = backendClient(m_client);
    QMap<QString, QString> names;
    const QVariantList staff = co_await retried(staffQuery(db, ownerId));
    for (const QVariant &row : staff) {
        const QVariantMap member = row.toMap();
        names.insert(member.value(pros::col::id).toString(),
                     member.value(pros::col::full_name).toString());
    }
    // The owner is read second and inserted last, so if the owner's id also came back as staff,
    // the owner row's name wins. No owner row leaves the map as the staff read built it.
    const std::optional<QVariantMap> owner = co_await retried(ownerNameQuery(db, ownerId));
    if (owner)
        names.insert(ownerId, owner->value(pros::col::full_name).toString());
    co_return names;
}

PeriodSelection selectPeriodRows(const QVariantList &rows, const PeriodListMode &mode,
                                 const QDateTime &now)
{
    PeriodSelection selection;
    for (const QVariant &row : rows) {
        const QVariantMap appointment = row.toMap();
        const AppointmentDetails d = appointmentDetailsOf(appointment, now);
        // The filters apply in sequence, and a row must pass every flag that is set. Example:
        // loyaltyOnly and discountOnly together keep only discounted loyalty rewards.
        if (mode.loyaltyOnly && !d.isLoyaltyReward)
            continue;
        if (mode.discountOnly && d.discountPercent <= 0)
            continue;
        if (mode.depositsToValidate && d.prepaymentStatus != appt::prepayment_status::submitted)
            continue;
        // The overdue check runs only on rows that passed the filters, and only for an upcoming
        // list; a past list keeps such rows in listed.
        if (mode.upcoming) {
            if (const std::optional<QString> reason = overdueDepositReason(appointment, now)) {
                selection.overdue.append({appointment, *reason});
                continue;
            }
        }
        selection.listed.append(appointment);
    }
    return selection;
}

int appointmentDiscountPercentOf(const QVariantMap &appointment)
{
    const QVariant value = appointmentValue(appointment, appt::col::discount_percent);
    // The number is truncated toward zero, so 12.7 becomes 12; a missing value gives 0.
    return value.isNull() ? 0 : int(value.toDouble());
}

double savingsOf(const QVariantMap &appointment)
{
    const QVariant original = appointmentValue(appointment, appt::col::original_price);
    const double price = appointmentValue(appointment, appt::col::price).toDouble();
    // A kept undiscounted price wins even when the stored discount percent would give another
    // figure.
    if (!original.isNull())
        return original.toDouble() - price;
    const int pct = appointmentDiscountPercentOf(appointment);
    // Example: a price of 60 at 25 % gives 60 × 25 ÷ 75 = 20, the undiscounted 80 less 60. A pct
    // of 100 would divide by zero and is excluded.
    if (pct > 0 && pct < 100)
        return price * pct / (100 - pct);
    return 0;
}

LossReason lossReasonOf(const QVariantMap &appointment)
{
    const QString status = appointmentValue(appointment, appt::col::status).toString();
    // The status is checked before the reason, so a no-show stays a no-show whatever cancel reason
    // it carries.
    if (status == appt::status::no_show)
        return LossReason::NoShow;
    const QString reason = appointmentValue(appointment, appt::col::cancel_reason).toString();
    if (reason == appt::cancel_reason::pro)
        return LossReason::CancelledByPro;
    if (reason == appt::cancel_reason::prepayment_not_submitted)
        return LossReason::DepositNotSubmitted;
    if (reason == appt::cancel_reason::prepayment_rejected)
        return LossReason::DepositRejected;
    // Any other reason, an empty one included, counts as the client's.
    return LossReason::CancelledByClient;
}

} // namespace brisq::shared
