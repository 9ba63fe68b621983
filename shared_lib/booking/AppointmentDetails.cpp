/*
 * Reads one appointment map into typed AppointmentDetails and answers two questions about it: who
 * may act on it and whether its deposit is overdue. Every read goes through appointmentValue,
 * which tries the snake_case column first and then the legacy key. The small helpers turn stored
 * values into text, flags, whole minutes or amounts, and each has its own rule for null or
 * unreadable input. appointmentDetailsOf fills each field and applies the defaults. The other two
 * functions read the map directly rather than a built AppointmentDetails.
 */
#include "shared_lib/booking/AppointmentDetails.h"

#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/utils/StoredInstant.h"

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
using detail::storedList;
using detail::storedMap;
using detail::storedNull;
using detail::storedTrue;

// The legacy key of a column: its rename ("service", "date"), else its camelCase alias.
QString legacyKeyOf(QLatin1StringView column)
{
    // Scans the renames linearly for an entry whose value is this column and returns that entry's
    // key. Only when no rename names the column does the camelCase alias apply.
    const Renames &renames = renames::appointments();
    for (auto it = renames.cbegin(); it != renames.cend(); ++it) {
        if (it.value() == column)
            return it.key();
    }
    return brisq::detail::_camel(column);
}

QString textOf(const QVariant &value)
{
    // Null and missing values both read as an empty string, so the isEmpty defaults below treat
    // them alike.
    return storedNull(value) ? QString() : value.toString();
}

QString text(const QVariantMap &map, QLatin1StringView column)
{
    return textOf(appointmentValue(map, column));
}

bool flag(const QVariantMap &map, QLatin1StringView column)
{
    return storedTrue(appointmentValue(map, column));
}

int wholeMinutes(const QVariant &value)
{
    // Integer types convert directly. A double counts only when it is whole: 45.0 gives 45, but
    // 45.5 falls through to the text parse, where "45.5" fails toInt and gives 0. Text such as
    // "45" gives 45, and anything else, null included, gives 0.
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong)
        return value.toInt();
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == double(qint64(number)))
            return int(number);
    }
    bool ok = false;
    const int parsed = textOf(value).toInt(&ok);
    return ok ? parsed : 0;
}

std::optional<double> amountOf(const QVariant &value)
{
    // Numbers come first, then numeric text ("12.5" gives 12.5). Null or unparsable text gives
    // nullopt, which lets callers choose their own default.
    if (const std::optional<double> number = detail::storedNumber(value))
        return number;
    bool ok = false;
    const double parsed = textOf(value).toDouble(&ok);
    return ok ? std::optional(parsed) : std::nullopt;
}

std::optional<double> amount(const QVariantMap &map, QLatin1StringView column)
{
    return amountOf(appointmentValue(map, column));
}

int wholeOr(const QVariant &value, int fallback)
{
    // The fallback covers only a null value. Unreadable non-null text still goes through
    // wholeMinutes and gives 0, so "abc" gives 0, not the fallback.
    return storedNull(value) ? fallback : wholeMinutes(value);
}

QString sessionText(const QVariant &value)
{
    // A stored 2 becomes "2". Only null becomes "?".
    return storedNull(value) ? QStringLiteral("?") : value.toString();
}

// The answers in the order the client met the questions (the questionnaire's list), then any
// answer to a question the list does not hold. The stored map keeps no order of its own
// (jsonb orders its keys), so the list is the only record of the client's order.
QList<QuestionnaireAnswer> answersOf(const QVariantMap &map)
{
    // This is a working copy. Each matched answer is taken out of it, so the second loop sees only
    // answers no listed question claimed. A question id that appears twice in the list yields one
    // answer.
    QVariantMap given =
        storedMap(appointmentValue(map, appt::col::questionnaire_answers)).value_or(QVariantMap());
    QList<QuestionnaireAnswer> answers;
    const QVariantList questions =
        storedList(appointmentValue(map, appt::col::questionnaire)).value_or(QVariantList());
    for (const QVariant &entry : questions) {
        const std::optional<QVariantMap> question = storedMap(entry);
        if (!question)
            continue;
        const QVariant id = question->value(appt::questionnaire_key::id);
        // Questions without an id, or without an answer, add nothing.
        if (storedNull(id) || !given.contains(id.toString()))
            continue;
        const QVariant label = question->value(appt::questionnaire_key::question);
        const QString key = id.toString();
        answers.append({storedNull(label) ? key : label.toString(), given.take(key)});
    }
    // The leftovers come in QVariantMap key order, which is sorted by id.
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        answers.append({it.key(), it.value()});
    return answers;
}

} // namespace

QVariant appointmentValue(const QVariantMap &appointment, QLatin1StringView column)
{
    // The column's own key wins even when its value is null, so a null column hides a non-null
    // legacy value.
    const auto own = appointment.constFind(column);
    if (own != appointment.cend())
        return own.value();
    // When neither key is present, the result is an invalid QVariant, which the helpers read as
    // null.
    return appointment.value(legacyKeyOf(column));
}

AppointmentDetails appointmentDetailsOf(const QVariantMap &map, const QDateTime &now)
{
    AppointmentDetails d;
    d.id = text(map, appt::col::id);
    d.seriesId = text(map, appt::col::series_id);
    d.status = text(map, appt::col::status);
    if (d.status.isEmpty())
        d.status = appt::status::confirmed;
    // An absent or unreadable date falls back to now, so the card always has a valid start.
    d.start =
        storedInstant(appointmentValue(map, appt::col::appointment_date)).value_or(now.toLocalTime());
    d.durationMinutes = wholeMinutes(appointmentValue(map, appt::col::duration));
    d.clientName = text(map, appt::col::client_name);
    const QVariant client = appointmentValue(map, appt::col::client_id);
    // An empty-string id still counts as present; only null or absent clears the flag.
    d.hasClientId = !storedNull(client);
    d.clientId = textOf(client);
    d.employeeId = text(map, appt::col::employee_id);
    d.ownerId = text(map, appt::col::pro_id);
    d.serviceName = text(map, appt::col::service_name);
    d.privateNote = text(map, appt::col::private_note);
    d.isLoyaltyReward = flag(map, appt::col::is_loyalty_reward);
    d.isMultiSession = flag(map, appt::col::is_multi_session);
    // session_number and total_sessions are each read twice: here as display text ("?" when null),
    // and below as whole numbers (1 when null).
    d.sessionNumber = sessionText(appointmentValue(map, appt::col::session_number));
    d.totalSessions = sessionText(appointmentValue(map, appt::col::total_sessions));
    d.pendingChangeRequestId = text(map, appt::col::pending_change_request_id);
    d.subProfileName = text(map, appt::col::sub_profile_name);
    d.subProfileIsPet = text(map, appt::col::sub_profile_type) == appt::sub_profile_type::pet;
    d.subProfilePetType = text(map, appt::col::sub_profile_pet_type);
    d.subProfileNotes = text(map, appt::col::sub_profile_notes);
    d.pricePending = flag(map, appt::col::price_pending);
    d.prepaymentRequired = flag(map, appt::col::prepayment_required);
    // This tests only that the answers column is non-null. answers may still be empty if that
    // value is not a map.
    d.hasQuestionnaire = !storedNull(appointmentValue(map, appt::col::questionnaire_answers));
    d.answers = answersOf(map);

    d.price = amount(map, appt::col::price).value_or(0);
    d.servicePriceMin = amount(map, appt::col::service_price_min);
    d.servicePriceMax = amount(map, appt::col::service_price_max);
    d.originalPrice = amount(map, appt::col::original_price);
    d.discountPercent = amount(map, appt::col::discount_percent).value_or(0);
    // Only whether the timestamp is set matters, not its value.
    d.hasManualDiscount = !storedNull(appointmentValue(map, appt::col::manual_discount_applied_at));
    d.manualDiscountType = text(map, appt::col::manual_discount_type);
    if (d.manualDiscountType.isEmpty())
        d.manualDiscountType = appt::manual_discount_type::percent;
    d.manualDiscountValue = amount(map, appt::col::manual_discount_value).value_or(0);

    d.prepaymentStatus = text(map, appt::col::prepayment_status);
    if (d.prepaymentStatus.isEmpty())
        d.prepaymentStatus = appt::prepayment_status::pending;
    d.prepaymentAmount = amount(map, appt::col::prepayment_amount).value_or(0);
    d.sinpePhone = text(map, appt::col::sinpe_phone);
    d.refundStatus = text(map, appt::col::refund_status);
    d.proofUrl = text(map, appt::col::prepayment_justificatif_url);
    d.rejectionNote = text(map, appt::col::prepayment_rejection_note);

    d.salonName = text(map, appt::col::salon_name);
    d.serviceId = text(map, appt::col::service_id);
    d.recurringGroupId = text(map, appt::col::recurring_group_id);
    d.bufferMinutes = wholeMinutes(appointmentValue(map, appt::col::buffer_time));
    d.sessionIndex = wholeOr(appointmentValue(map, appt::col::session_number), 1);
    d.sessionsTotal = wholeOr(appointmentValue(map, appt::col::total_sessions), 1);
    d.nextSessionInviteSent = flag(map, appt::col::next_session_invite_sent);
    d.nextSessionPrice = amount(map, appt::col::next_session_price);
    d.clientMayWrite = flag(map, appt::col::chat_client_write_enabled);
    return d;
}

bool mayActOnAppointment(const RoleInfo &role, const QVariantMap &appointment)
{
    // Without this check, an empty user id would match an appointment whose employee_id is empty
    // or missing.
    if (role.userId.isEmpty())
        return false;
    if (text(appointment, appt::col::employee_id) == role.userId)
        return true;
    // Ownership grants access only together with the isOwner role; a matching pro_id alone does
    // not.
    return role.isOwner && text(appointment, appt::col::pro_id) == role.userId;
}

std::optional<QString> overdueDepositReason(const QVariantMap &appointment, const QDateTime &now)
{
    // The checks run in order, and each one can end the search with no reason.
    if (!flag(appointment, appt::col::prepayment_required))
        return std::nullopt;
    if (text(appointment, appt::col::status) == appt::status::cancelled)
        return std::nullopt;
    const std::optional<QDateTime> deadline =
        storedInstant(appointmentValue(appointment, appt::col::prepayment_deadline));
    // A missing or unreadable deadline never triggers. A deadline equal to now counts as passed:
    // with deadline 10:00 and now 10:00, the search goes on.
    if (!deadline || *deadline > now)
        return std::nullopt;
    // A missing prepayment_status reads as empty here, matches neither status, and gives no
    // reason. There is no "pending" default here as in appointmentDetailsOf.
    const QString deposit = text(appointment, appt::col::prepayment_status);
    if (deposit == appt::prepayment_status::pending)
        return QString(appt::cancel_reason::prepayment_not_submitted);
    if (deposit == appt::prepayment_status::rejected)
        return QString(appt::cancel_reason::prepayment_rejected);
    return std::nullopt;
}

} // namespace brisq::shared
