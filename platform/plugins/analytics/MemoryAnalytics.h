#pragma once

#include "platform/plugins/Analytics.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps the recorded events (null parameters already dropped).
class MemoryAnalytics : public Analytics {
    Q_OBJECT
public:
    struct Event {
        QString name;
        QVariantMap parameters;
    };
    using Analytics::Analytics;

    bool logEvent(const QString &name, const QVariantMap &parameters = {}) override
    {
        events.append({name, withoutNulls(parameters)});
        return true;
    }

    QList<Event> events;
};

} // namespace brisq::platform
