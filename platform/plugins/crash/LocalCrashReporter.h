#pragma once

#include "platform/plugins/CrashReporter.h"

#include <atomic>

namespace brisq::platform {

// Crash reports on this platform: one JSON file per report
// ({time, fatal, reason, error, stack, application, version, system}) in the folder
// crash-reports/ of the application's data folder. Nothing is uploaded.
//
// installErrorHandlers() routes qCritical/qFatal messages and uncaught exceptions
// (std::terminate) here as fatal reports; the previous handlers still run afterwards. Only
// one reporter holds the handlers at a time; its destruction gives them back.
class LocalCrashReporter : public CrashReporter {
    Q_OBJECT
public:
    // folder: empty for the default folder.
    explicit LocalCrashReporter(const QString &folder = {}, QObject *parent = nullptr);
    ~LocalCrashReporter() override;

    static QString defaultFolder();
    QString folder() const { return m_folder; }

    void setCollectionEnabled(bool enabled) override { m_enabled = enabled; }
    bool isCollectionEnabled() const override { return m_enabled; }
    void recordError(const QString &reason, const QString &error, const QString &stack,
                     bool fatal) override;
    void installErrorHandlers() override;

    // The calling thread's stack, one frame per line (empty where unavailable).
    static QString captureStack();

private:
    void uninstallErrorHandlers();

    QString m_folder;
    std::atomic<bool> m_enabled{true};
};

} // namespace brisq::platform
