#pragma once

// The rules of the unavailability editor that do not depend on a screen: whose planning a
// target names, the scope a new rule is stored with, which stored rules a target shows, and
// the check of a rule before it is stored.
//
//   const UnavailabilityTarget salon = UnavailabilityTarget::salon();
//   const QString proId = salon.proId(userId);               // the owner's own id
//   const QVariantList shown = salon.visible(rows);          // only "shop" rules
#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// Whose rules the editor shows and writes: the user's own planning, the whole salon (the
// owner's "shop" rules) or one employee's planning.
class UnavailabilityTarget {
public:
    enum class Kind { MyPlanning, Salon, Employee };

    static UnavailabilityTarget myPlanning() { return {Kind::MyPlanning, {}}; }
    static UnavailabilityTarget salon() { return {Kind::Salon, {}}; }
    static UnavailabilityTarget employee(QString id) { return {Kind::Employee, std::move(id)}; }

    Kind kind() const { return m_kind; }
    const QString &employeeId() const { return m_employeeId; }

    // The `pro_id` of the target's rules: the user's own id, or the employee's.
    QString proId(const QString &userId) const;
    // The rule with its scope: "shop" for the salon, "personal" for my planning; an employee's
    // rule is stored as given (no scope).
    QVariantMap withScope(QVariantMap rule) const;
    // The rows the target shows: every row of an employee; only "shop" rows for the salon;
    // every row but the "shop" ones for my planning.
    QVariantList visible(const QVariantList &rows) const;
    // Only the owner may edit the salon or another person's planning.
    bool allowedFor(bool isOwner) const { return isOwner || m_kind == Kind::MyPlanning; }

    bool operator==(const UnavailabilityTarget &) const = default;

private:
    UnavailabilityTarget(Kind kind, QString employeeId)
        : m_kind(kind)
        , m_employeeId(std::move(employeeId))
    {
    }

    Kind m_kind;
    QString m_employeeId;
};

// A rule as the editor's dialogs and shortcuts make it (before its scope and owner are set).
struct RuleDraft {
    bool recurring = true;
    QStringList days = {};                       // recurring: weekday keys in the order chosen
    QDate startDate = {};                        // punctual
    std::optional<QDate> endDate = std::nullopt; // punctual; none: the start date
    bool fullDay = true;
    std::optional<QTime> startTime = std::nullopt; // rules that are not whole-day
    std::optional<QTime> endTime = std::nullopt;
    // Shortcuts write no time keys at all; the dialogs write null times for whole days.
    bool withTimeKeys = true;
};

// Why a draft cannot be stored.
enum class RuleProblem {
    NoDay,             // a recurring rule without a weekday
    NoStartDate,       // a punctual rule without its first day
    MissingTime,       // a timed rule without both times
    EndNotAfterStart,  // a timed rule whose window does not end after it starts
    EndDateBeforeStart // a punctual rule ending before it starts
};

// The first problem of the draft, or none.
std::optional<RuleProblem> ruleProblem(const RuleDraft &draft);

// The legacy (camelCase) map of a draft: "type", then "days" (recurring) or "startDate" and
// "endDate" ("yyyy-MM-dd"; the end is the start when none was chosen), "fullDay", and
// "startTime" / "endTime" ("HH:mm", or null for a whole day) unless the draft writes no time
// keys.
QVariantMap draftToLegacy(const RuleDraft &draft);

// Whether a legacy rule map is one of the salon's recurring whole-day closures.
bool isSalonClosure(const QVariantMap &rule);

// What the editor shows of a stored rule (a legacy map as readRules gives it).
struct RuleParts {
    QString id;
    bool recurring = false;
    QStringList days;            // weekday keys, as stored
    std::optional<bool> fullDay; // none when the row holds no value
    QString startTime;           // "HH:mm", or empty
    QString endTime;
    QDate startDate; // invalid when missing or unreadable
    QDate endDate;
};
RuleParts partsOf(const QVariantMap &rule);

// A staff member the owner may choose, from a legacy `professionals` row.
struct StaffChoice {
    QString id;
    QString name; // the full name, or empty
};
QList<StaffChoice> staffChoicesOf(const QVariantList &employees);

// How a rule was made, as the "unavailability_added" event tells it.
enum class RuleSource { Weekends, Mondays, CustomRecurring, Punctual };
inline constexpr QLatin1StringView kRuleAddedEvent{"unavailability_added"};
// {"type": "recurring_weekends" | "recurring_mondays" | "recurring_custom" | "punctual"}, plus
// "fullDay" for the rules made by a dialog.
QVariantMap ruleAddedParameters(RuleSource source, bool fullDay);

} // namespace brisq::shared
