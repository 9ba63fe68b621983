#pragma once

#include "apps/pro/tour/CoachMarkStep.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace brisq::app {

// The workspace's first-run tour, one part per section: Today (0), Calendar (1), Clients (2),
// Activity (3), Profile (4). The first step of each part points at the section's navigation
// entry (measured by the workspace); the others at the anchors the sections register.
namespace FirstRunTourSteps {

inline constexpr int kSectionCount = 5;
inline constexpr int kCalendarSection = 1;

// The steps of one section's part, in the language in force; none for another index.
// firstName: greets the owner on the first step (empty: a plain welcome). landscape: which
// of the calendar's share buttons the calendar part points at.
QList<CoachMarkStep> forSection(int section, const QString &firstName,
                                std::function<std::optional<QRect>()> navigationEntry,
                                bool landscape);

} // namespace FirstRunTourSteps

} // namespace brisq::app
