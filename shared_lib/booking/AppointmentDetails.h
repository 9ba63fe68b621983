#pragma once

// An appointment's legacy map read once into typed values, with the defaults the appointment
// card gives missing keys: the card and its sections read these fields, never the map's keys.
// Each value is read from the column (snake_case) first, then from its legacy key (the
// camelCase alias, or "service" and "date"), so a map made by rowToLegacy and one written by
// hand in the legacy form read alike.
#include "shared_lib/services/RoleInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// One answer of the client's questionnaire: the question's text (its id when the
// questionnaire does not name it) and the answer as stored (null: not answered).
struct QuestionnaireAnswer {
    QString label;
    QVariant answer;
};

struct AppointmentDetails {
    QString id;
    QString seriesId;
    QString status;          // "confirmed" when missing
    QDateTime start;         // local time; now when missing or unreadable
    int durationMinutes = 0; // a whole number, or text holding one; else 0
    QString clientName;
    QString clientId;
    bool hasClientId = false; // the key is present (even empty)
    QString employeeId;
    QString ownerId; // pro_id
    QString serviceName;
    QString privateNote;
    bool isLoyaltyReward = false;
    bool isMultiSession = false;
    QString sessionNumber; // as text; "?" when missing
    QString totalSessions; // as text; "?" when missing
    QString pendingChangeRequestId;
    QString subProfileName;
    bool subProfileIsPet = false;
    QString subProfilePetType;
    QString subProfileNotes;
    bool pricePending = false;
    bool prepaymentRequired = false;
    bool hasQuestionnaire = false; // questionnaire answers are present
    QList<QuestionnaireAnswer> answers;

    // Money: the price (0 when missing), the range of a pending price, the manual discount.
    double price = 0;
    std::optional<double> servicePriceMin;
    std::optional<double> servicePriceMax;
    std::optional<double> originalPrice; // the undiscounted price, kept while discounted
    double discountPercent = 0;
    bool hasManualDiscount = false; // manual_discount_applied_at is set
    QString manualDiscountType;     // "percent" when missing
    double manualDiscountValue = 0;
    // The deposit and its refund.
    QString prepaymentStatus; // "pending" when missing
    double prepaymentAmount = 0;
    QString sinpePhone; // the client's mobile-payment number
    QString refundStatus;
    QString proofUrl; // the client's proof of payment
    QString rejectionNote;
    // What notices name, the repeated series, the course and the chat.
    QString salonName;
    QString serviceId;
    QString recurringGroupId;
    int bufferMinutes = 0;
    int sessionIndex = 1;  // session_number as a whole number; 1 when missing
    int sessionsTotal = 1; // total_sessions as a whole number; 1 when missing
    bool nextSessionInviteSent = false;
    std::optional<double> nextSessionPrice;
    bool clientMayWrite = false; // the client may write in the chat

    bool isPast(const QDateTime &now) const { return start < now; }
    QDateTime end() const { return start.addSecs(qint64(durationMinutes) * 60); }
};

AppointmentDetails appointmentDetailsOf(const QVariantMap &appointment, const QDateTime &now);

// The value of a column in a row or legacy map: the column's own key, else its legacy key.
QVariant appointmentValue(const QVariantMap &appointment, QLatin1StringView column);

// Whether the signed-in professional may act on the appointment: it is theirs (employee_id),
// or they own the salon it belongs to (pro_id). Anyone else only reads it.
bool mayActOnAppointment(const RoleInfo &role, const QVariantMap &appointment);

// The overdue-deposit rule: the cancellation reason of an appointment whose required deposit
// is still "pending" ("prepayment_not_submitted") or "rejected" ("prepayment_rejected") at or
// after its readable deadline, unless it is cancelled already; none otherwise.
std::optional<QString> overdueDepositReason(const QVariantMap &appointment, const QDateTime &now);

} // namespace brisq::shared
