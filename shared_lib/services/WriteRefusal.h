#pragma once

#include <exception>

namespace brisq::shared {

// Whether the failure is the backend's refusal of a write by its access rules (the database's
// "42501", insufficient privilege).
bool isWriteRefusal(const std::exception_ptr &failure);

} // namespace brisq::shared
