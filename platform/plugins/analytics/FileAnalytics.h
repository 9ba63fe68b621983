#pragma once

#include "platform/plugins/Analytics.h"

namespace brisq::platform {

// Analytics on this platform: each event is appended as one JSON line
// {"time": UTC ISO-8601, "name": ..., "parameters": {...}} to a log file in the application's
// data folder. Nothing is sent anywhere.
class FileAnalytics : public Analytics {
    Q_OBJECT
public:
    // logPath: empty for the default file (the application's data folder).
    explicit FileAnalytics(const QString &logPath = {}, QObject *parent = nullptr);

    static QString defaultLogPath();
    QString logPath() const { return m_logPath; }

    bool logEvent(const QString &name, const QVariantMap &parameters = {}) override;

private:
    QString m_logPath;
};

} // namespace brisq::platform
