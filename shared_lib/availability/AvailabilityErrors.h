#pragma once

// The refusals of the availability editors, raised before anything is written.
#include "shared_lib/availability/UnavailabilityRules.h"

#include <exception>

namespace brisq::shared {

// The salon's hours, its closures and other people's plannings are the owner's to edit; a
// staff member edits only their own planning (free slots read nothing else of theirs).
class NotSalonOwnerError : public std::exception {
public:
    const char *what() const noexcept override { return "not_salon_owner"; }
};

// A rule that cannot be stored as given.
class RuleRefusedError : public std::exception {
public:
    explicit RuleRefusedError(RuleProblem problem)
        : m_problem(problem)
    {
    }
    RuleProblem problem() const { return m_problem; }
    const char *what() const noexcept override { return "rule_refused"; }

private:
    RuleProblem m_problem;
};

} // namespace brisq::shared
