#pragma once

// The `unavailabilities` rows as the unavailability editor reads and writes them, and the
// salon's closures kept in step with its opening hours: a salon whole-day recurring rule
// closes its weekdays in the hours, and deleting one reopens the weekdays no other such rule
// still closes. Either both writes happen or, as far as the backend lets us, neither.
//
//   UnavailabilityService service;
//   const QVariantList rules = co_await service.readRules(role, target, RuleKind::Recurring);
//   co_await service.addRule(role, target, draft);   // RuleRefusedError, NotSalonOwnerError
#include "shared_lib/availability/UnavailabilityRules.h"
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QVariantList>
#include <QVariantMap>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

enum class RuleKind { Punctual, Recurring };

class UnavailabilityService {
public:
    // client: the backend client to talk through; nullptr: the process's.
    explicit UnavailabilityService(backend::SupabaseClient *client = nullptr);

    // The target's rules of one kind as legacy maps ("startDate", "endDate", "fullDay", ...):
    // punctual ones by start date, recurring ones by creation, newest first; filtered to what
    // the target shows. A staff member may only read their own planning (NotSalonOwnerError).
    QCoro::Task<QVariantList> readRules(RoleInfo editor, UnavailabilityTarget target,
                                        RuleKind kind) const;

    // Stores the draft for the target (scope and `pro_id` set by the target). A salon whole-day
    // recurring rule also closes its weekdays in the salon's hours; if that fails the rule is
    // taken back and the failure reaches the caller. Refuses a draft with a problem
    // (RuleRefusedError) and a staff member's salon or other target (NotSalonOwnerError)
    // before writing.
    QCoro::Task<void> addRule(RoleInfo editor, UnavailabilityTarget target, RuleDraft draft) const;

    // Deletes one rule. Deleting a salon closure (`rule` a legacy map of the salon target's
    // recurring list) first reopens the weekdays that none of `otherRules` (the rest of that
    // list) still closes; a failed reopening leaves the rule, and a failed delete closes the
    // reopened days again. Failures reach the caller.
    QCoro::Task<void> deleteRule(RoleInfo editor, UnavailabilityTarget target, QVariantMap rule,
                                 QVariantList otherRules) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared
