#pragma once

// The refusals of the catalogue service, raised before or instead of a write.
#include "shared_lib/catalogue/ServiceChecks.h"

#include <exception>

namespace brisq::shared {

// A draft with a problem (firstDraftProblem): nothing was written.
class ServiceRefusedError : public std::exception {
public:
    explicit ServiceRefusedError(DraftProblem problem)
        : m_problem(std::move(problem))
    {
    }
    const DraftProblem &problem() const { return m_problem; }
    const char *what() const noexcept override { return "service_refused"; }

private:
    DraftProblem m_problem;
};

// The write reached no row: the service is not the signed-in professional's (the row
// policies let each professional write only their own catalogue), or it is gone.
class ServiceNotWritableError : public std::exception {
public:
    const char *what() const noexcept override { return "permission-denied: service not writable"; }
};

} // namespace brisq::shared
