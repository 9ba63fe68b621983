#pragma once

#include <QString>

#include <exception>

namespace brisq::app {

// The reason shown for a failed change of an appointment: a readable sentence when the backend
// changed no row (gone, or not the user's to change) or someone settled the deposit first, else
// the failure's own text.
QString appointmentFailureReason(const std::exception_ptr &failure);

} // namespace brisq::app
