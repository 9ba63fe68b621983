#pragma once

#include "apps/pro/tour/CoachMarkStep.h"

#include <QLatin1StringView>
#include <QList>

namespace brisq::app {

// The screens' own tours: their ids (the suffix of "coach_seen_") and their steps' texts,
// icons and colours. Each screen gives the steps their targets and before-show actions when
// it switches its tour on:
//
//   QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::openingHours);
//   steps[0].target = CoachMarkStep::widget(m_dayToggles);
namespace ScreenTours {

inline constexpr QLatin1StringView calendarShare{"calendarShare"};
inline constexpr QLatin1StringView shareSheet{"shareSheet"};
inline constexpr QLatin1StringView shareCustomization{"shareCustomization"};
inline constexpr QLatin1StringView unavailability{"unavailability"};
inline constexpr QLatin1StringView openingHours{"openingHours"};
inline constexpr QLatin1StringView employeesManagement{"employeesManagement"};
inline constexpr QLatin1StringView serviceForm{"serviceForm"};
inline constexpr QLatin1StringView editProfile{"editProfile"};
inline constexpr QLatin1StringView gallery{"gallery"};
inline constexpr QLatin1StringView loyaltySettings{"loyaltySettings"};

// Every tour id above, in that order.
QList<QLatin1StringView> all();

// The tour's steps in the language in force, without targets; none for an unknown id.
QList<CoachMarkStep> steps(QLatin1StringView tourId);

} // namespace ScreenTours

} // namespace brisq::app
