#pragma once

#include "platform/plugins/CrashReporter.h"

#include <QList>

namespace brisq::platform {

// Substitute for tests: keeps the reports it receives while collection is on.
class MemoryCrashReporter : public CrashReporter {
    Q_OBJECT
public:
    struct Report {
        QString reason;
        QString error;
        QString stack;
        bool fatal = false;
    };
    using CrashReporter::CrashReporter;

    void setCollectionEnabled(bool enabled) override { m_enabled = enabled; }
    bool isCollectionEnabled() const override { return m_enabled; }
    void recordError(const QString &reason, const QString &error, const QString &stack,
                     bool fatal) override
    {
        if (m_enabled)
            reports.append({reason, error, stack, fatal});
    }

    QList<Report> reports;

private:
    bool m_enabled = true;
};

} // namespace brisq::platform
