#pragma once

// Usage events of the application, sent to the analytics plug-in with cleaned parameters.
//
//   runDetached(AnalyticsService::instance().logEvent("unavailability_added",
//                                                     {{"type", "recurring_mondays"}}));
#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace brisq::platform {
class Analytics;
}

namespace brisq::shared {

class AnalyticsService {
public:
    // analytics: the plug-in to send to; nullptr: the active registry's (Plugins::analytics).
    explicit AnalyticsService(platform::Analytics *analytics = nullptr);

    static AnalyticsService &instance();

    // Sends the event with cleanParameters(parameters). Fails with std::runtime_error when
    // the plug-in could not record it; callers normally do not wait for it.
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters = {});

    // Null values dropped; integers, floating-point numbers and booleans kept as they are;
    // everything else as text (date-times as ISO-8601, lists and maps as compact JSON).
    static QVariantMap cleanParameters(const QVariantMap &parameters);

private:
    platform::Analytics *m_analytics;
};

} // namespace brisq::shared
