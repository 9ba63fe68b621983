#pragma once

// What a service must satisfy before it is written, in the order the form checks it: the
// visible fields first, then the duration, the deposit's means of payment, the weekday
// restriction, each weekday's own hours and the group booking's alert threshold. The form
// words each problem; the catalogue service refuses a draft that has one.
#include "shared_lib/catalogue/ServiceDraft.h"

#include <QList>
#include <QString>

#include <optional>

namespace brisq::shared {

struct RoleInfo;

enum class ServiceField { Name, Price, PriceMin, PriceMax, PromotionTitle, PromotionPercent,
                          PrepaymentAmount };

enum class FieldProblem {
    Required,           // empty
    NotAnAmount,        // an amount that does not read as one ("12,5O", "1..5")
    NotAboveMinimum,    // a range's maximum at or under its minimum
    PercentOutOfRange,  // not a whole number from 1 to 100
    DepositNotPositive, // not a whole number above 0
};

enum class ServiceProblem {
    FieldInvalid,               // a visible field has a problem (fieldProblem)
    DurationTooShort,           // under 5 minutes
    DepositWithoutPaymentMeans, // deposit on, no payment number and no card link
    NoWeekday,                  // restricted to weekdays, none selected
    DayClosesBeforeOpening,     // a selected weekday's own hours end at or before they start
    ThresholdAbovePlaces,       // group booking's alert threshold above the places per slot
};

struct DraftProblem {
    ServiceProblem problem;
    QString weekday; // the weekday key, for DayClosesBeforeOpening
    bool operator==(const DraftProblem &) const = default;
};

inline constexpr int kMinServiceMinutes = 5;

// The fields the form shows for this draft, which alone are validated.
QList<ServiceField> visibleFields(const ServiceDraft &draft);

// The field's problem, or none.
std::optional<FieldProblem> fieldProblem(const ServiceDraft &draft, ServiceField field);

// The first problem of the draft in the checking order, or none when it may be saved.
std::optional<DraftProblem> firstDraftProblem(const ServiceDraft &draft);

// An amount as people of both markets type it: "12", "12,50", "12.50", "1 500", "1 500,50",
// "1.500.000" (groups of three split by one kind of mark); at most two decimals. None for
// anything else (letters, signs, "1..5", "12,5O", "1,50,0").
std::optional<double> parseAmount(const QString &typed);

// The trimmed text as a whole number written in plain digits, or none.
std::optional<int> parseWholeNumber(const QString &typed);

// Whether the professional may switch a service's deposit on or off: the salon's owner or a
// collaborator.
bool mayManageDeposits(const RoleInfo &role);

} // namespace brisq::shared
