#pragma once

// Which of a professional's unavailability rules touch a calendar day, as the agenda reads
// them: a recurring rule on the weekdays it lists, a punctual one on every day from its start
// date to its end date (both included; no end date: its start day only). Rules are raw or
// legacy `unavailabilities` maps.
#include <QDate>
#include <QVariantList>

namespace brisq::shared {

// The rules that apply on the day, in their order. A rule of another type, a recurring rule
// without a list of days, or a punctual rule without a readable start date applies nowhere.
QVariantList unavailabilityRulesOn(const QVariantList &rules, QDate day);

// The day is closed whole: an applying rule is marked full-day or has no start time. Only such
// a day is unavailable; a timed rule (a lunch break) blocks its hours, not the day.
bool isClosedAllDayOn(const QVariantList &rules, QDate day);

} // namespace brisq::shared
