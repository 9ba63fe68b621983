#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace brisq::platform {

// Usage analytics: named events with parameters. Parameters whose value is null (an invalid
// QVariant or a nullptr) are dropped before the event is recorded.
class Analytics : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the event could not be recorded.
    virtual bool logEvent(const QString &name, const QVariantMap &parameters = {}) = 0;

    static bool isNullParameter(const QVariant &value);
    static QVariantMap withoutNulls(const QVariantMap &parameters);
};

} // namespace brisq::platform
