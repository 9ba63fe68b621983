#pragma once

// A service as its form edits it: the texts as typed, the switches, steppers and lists, and
// the rules that tie them (group booking excludes multi-session and the quantity limit, the
// alert threshold follows a lowered maximum of bookings). Made from a stored service (a legacy
// map of a `services` row) or fresh; turned back into a row by ServiceWrite.
//
//   ServiceDraft draft = serviceDraftOf(service); // service: rowToLegacy(row, renames::services())
//   draft.setGroupBooking(true);                  // multi-session and quantity limit go off
//   const bool dirty = draft != baseline;        // the change guard compares whole drafts
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// A weekday's own hours, "HH:mm" each.
struct DayHours {
    QString open;
    QString close;
    bool operator==(const DayHours &) const = default;
};

// One question of the questionnaire. `options` is written only for multiple choice.
struct ServiceQuestion {
    QString id; // "q" + creation time in ms; kept when the question is edited
    QString question;
    QString type; // tables::services::question::kind
    bool required = true;
    QStringList options;
    bool operator==(const ServiceQuestion &) const = default;
};

struct ServiceDraft {
    // The stored service's id and owner (`pro_id`); empty for a new service.
    QString id;
    QString ownerId;

    // The fields' texts, as typed.
    QString name;
    QString price; // the fixed or "from" amount
    QString priceMin;
    QString priceMax;
    QString description;
    QString confirmationMessage;
    QString group;
    QString promotionTitle;
    QString promotionDescription;
    QString promotionPercent;
    QString sinpePhone;
    QString prepaymentAmount;
    QString prepaymentDeadline = QStringLiteral("48");
    QString cardPaymentLink;

    QString priceType; // tables::services::price_type; "fixed" when made
    int hours = 0;
    int minutes = 30; // a new service starts at a length the form accepts
    bool hasBuffer = false;
    int bufferMinutes = 5;

    bool requiresQuestionnaire = false;
    QList<ServiceQuestion> questions;

    bool restricted = false;
    QStringList weekdays;            // selected weekday keys, in the order they were picked
    QMap<QString, DayHours> dayHours; // weekday key -> own hours
    QVariantMap slotsPerDay;         // carried through unchanged
    QList<QDateTime> customDates;    // carried through unchanged

    bool hasPromotion = false;
    std::optional<QDateTime> promotionEnd; // an instant: the salon's midnight of the last day

    bool prepaymentEnabled = false;
    QString prepaymentType; // tables::services::prepayment_type; "fixed" when made
    double prepaymentPercent = 30;
    QString deadlineUnit; // tables::services::deadline_unit; "hours" when made
    bool refundable = true;
    bool cardPaymentEnabled = false;

    bool multiSession = false;
    int sessionCount = 2;
    bool quantityLimit = false;
    int maxBookings = 1;
    bool lowStockEnabled = false;
    bool groupBooking = false;
    int slotCapacity = 5;
    int lowStockThreshold = 3;
    QMap<QString, int> capacityOverrides; // "HH:mm" -> places

    ServiceDraft();

    bool isNew() const { return id.isEmpty(); }
    int durationMinutes() const { return hours * 60 + minutes; }
    int bufferInUse() const { return hasBuffer ? bufferMinutes : 0; }

    // The switches and steppers, with the rules between them.
    void setGroupBooking(bool on);    // on: multi-session and the quantity limit go off
    void setMultiSession(bool on);    // on: group booking goes off
    void setQuantityLimit(bool on);   // on: group booking goes off
    void setMaxBookings(int count);   // at least 1; the threshold never stays above it
    void setLowStockEnabled(bool on); // on: the threshold never stays above the maximum
    void setRestricted(bool on);      // off: no weekday and no own hours are kept
    void toggleWeekday(const QString &key);
    void setDayHoursEnabled(const QString &key, bool on); // on: 09:00 to 18:00
    // A start hour with the current places per slot (an existing hour is reset to them).
    void addCapacityHour(const QString &hhmm);

    bool operator==(const ServiceDraft &) const = default;
};

// The draft of a stored service (a legacy map): missing values take the form's defaults, a
// missing duration reads as 30 minutes, the deposit percentage is held to 10…100, a missing
// restriction flag is on exactly when weekdays are stored.
ServiceDraft serviceDraftOf(const QVariantMap &service);

// The question object of the `questionnaire` column, and back.
QVariantMap questionMap(const ServiceQuestion &question);
ServiceQuestion questionOf(const QVariantMap &map);

} // namespace brisq::shared
